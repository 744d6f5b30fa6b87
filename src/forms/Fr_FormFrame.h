#pragma once

#include "platform/ui/Actions.h"

#include <QWidget>

class QAction;
class QFrame;
class QToolButton;
class QVBoxLayout;

namespace zelt::ui {
class FormKeys;
class StatusBar;
class ToolBar;
} // namespace zelt::ui

namespace zelt::forms {

// What the two base document forms share: the window (not resizable,
// centred, the document form is the program's main window), the toolbar
// with its actions and their shortcuts, the status bar, the keyboard
// conventions (Enter as Tab, Escape to leave) and the exit question asked on
// every way of closing. TFrForm and TFrHdDtTransaction build their own
// toolbars from it; document forms derive from those two, never from this.
class TFrFormFrame : public QWidget {
    Q_OBJECT
public:
    ~TFrFormFrame() override;

    // ---- components
    QFrame* Panel2;
    ui::ToolBar* ToolBar1;
    ui::StatusBar* StatusBar1; // panels of 200 and 50 pixels
    // Between the toolbar and the status bar: the form's own components.
    QVBoxLayout* ClientLayout;

    QAction* AcNew = nullptr;
    QAction* AcDel = nullptr;
    QAction* AcSave = nullptr;
    QAction* AcExit = nullptr;
    QToolButton* BNew = nullptr;
    QToolButton* BDel = nullptr;
    QToolButton* BSave = nullptr;
    QToolButton* BExit = nullptr;

    // Enter moves to the next control and Escape asks to leave, seen before
    // any control gets the key; off while the focus is in the line grid.
    void setKeyPreview(bool on);
    bool keyPreview() const;
    // The window's client size; the window cannot be resized by the user.
    void setFormSize(int width, int height);
    // The order in which Tab and Enter visit the form's fields (frames or
    // controls), each after the one before it; a derived form lists the
    // fields it adds, starting from the base field they follow.
    void setFieldOrder(const QList<QWidget*>& fields);
    // The exit question's text in the user's language.
    static QString exitQuestionText();

    // ---- handlers (see Fr_Form.h for the order derived forms follow)
    virtual void FormShow();
    virtual void AcNewExecute();
    void AcExitExecute();

protected:
    explicit TFrFormFrame(QWidget* parent = nullptr);

    // An action of the toolbar with its button (named "B" + the action's
    // name without "Ac"), in the order of the calls.
    QAction* addToolAction(const ui::ActionDef& def, QToolButton** button);
    // New, Delete and Save, and Exit: the actions both base forms have,
    // with their captions, hints and shortcuts; New and Exit run their
    // handlers.
    void addDocumentActions();
    void addExitAction();
    // Asks the exit question; true to close. The two base forms ask it their
    // own way (the same box).
    virtual bool AskExit() = 0;
    // The user's language is not Thai.
    static bool english();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ui::FormKeys* keys_;
    bool shown_ = false;
};

} // namespace zelt::forms
