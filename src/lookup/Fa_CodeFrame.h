#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace zelt::data {
class DataSet;
} // namespace zelt::data

namespace zelt::ui {
class DbIdLookup;
} // namespace zelt::ui

namespace zelt::lookup {

// A code field of a form: a caption, the edit in which the user types, a
// search button and, in most frames, the description of the code. The
// search button works only while the focus is in the frame; F5 in the edit
// does what the button does. A code chosen in the search goes into the edit
// as if typed and the focus goes back to the edit, so the code is checked
// the same way a typed one is when the user leaves.
//
// A frame tells when the focus comes in (entered) and when it leaves for
// another control of the same window (exited); a dialog or message box
// opened meanwhile is not leaving. The frames run their own checks there
// (FrameExit); a form that wants more connects to the signals, which come
// after the frame's own handling.
class TFaCodeFrame : public QFrame {
    Q_OBJECT
public:
    explicit TFaCodeFrame(QWidget* parent = nullptr);
    ~TFaCodeFrame() override;

    QLabel* EditLabel; // the caption, right-aligned
    QToolButton* BtSearch;
    QLabel* LbRequired; // "*" beside a field that must be filled; hidden otherwise
    QLabel* LbName;     // the description; null in frames without one

    // The form's own search replaces the frame's (the document number opens
    // the form's document search): it answers the chosen code or nothing.
    std::function<std::optional<QString>()> OnSearch;

    QWidget* codeEdit() const { return edit_; }
    // Binds the frame's edit to a field of the form's data set.
    virtual void bind(data::DataSet* ds, const QString& fieldName) = 0;
    void setCaption(const QString& text);
    QString caption() const;
    void setRequired(bool on);
    // The width of the edit in characters; 0 lets it take the frame's room.
    void setEditWidth(int characters);
    // The width of the caption, so that the edits of a column of frames
    // line up.
    void setCaptionWidth(int pixels);
    bool hasFocusInside() const { return inside_; }

    // The button and F5: opens the search and puts its choice into the edit.
    void BtSearchClick();

signals:
    void entered();
    void exited();
    // A code came back from the search and is in the edit now.
    void codeChosen(const QString& code);

protected:
    // The layout: caption, edit, button, required mark, description (or
    // the room left empty).
    void setCodeEdit(QWidget* edit, bool withDescription = true);
    // The frame's search dialog; nothing when cancelled or when the frame has
    // none.
    virtual std::optional<QString> openSearch() { return std::nullopt; }
    // Puts a chosen code into the edit as if the user had typed it.
    virtual void putCode(const QString& code) = 0;
    virtual void FrameEnter() {}
    virtual void FrameExit() {}
    // The user's language is not Thai.
    static bool english();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> edit_;
    QHBoxLayout* layout_;
    bool inside_ = false;
    bool searching_ = false;
};

// A frame whose edit is a lookup of a code table: the bound field holds the
// row's id, the edit its code, the label its description.
class TFaLookupFrame : public TFaCodeFrame {
    Q_OBJECT
public:
    explicit TFaLookupFrame(QWidget* parent = nullptr);

    ui::DbIdLookup* lookup() const { return lookup_; }
    void bind(data::DataSet* ds, const QString& fieldName) override;
    // The code in the edit and the id stored.
    QString code() const;
    QVariant id() const;

protected:
    // Makes the lookup edit (named as the form addresses it) over a table.
    void setupLookup(const char* editName, const QString& table, const QString& idField,
                     const QString& codeField, const QString& descriptionField);
    void putCode(const QString& code) override;
    // Empties the edit and the stored id after a check refused the code, and
    // leaves the focus in the edit.
    void refuseCode(const QString& message);
    // The message for a typed code that the lookup did not take; the
    // default says it was not found.
    virtual QString refusedText(const QString& code);

private:
    ui::DbIdLookup* lookup_ = nullptr;
};

} // namespace zelt::lookup
