#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;

namespace zelt::data {
class DataSetModel;
class Query;
} // namespace zelt::data

namespace zelt::ui {
class ResultGrid;
} // namespace zelt::ui

namespace zelt::lookup {

class SearchKeys;

// The base of the list searches that bring their own search boxes: the
// boxes in a header beside the buttons "ค้นหา", "เลือก" and "ไม่เลือก", a
// read-only result list below. The keyboard is that of every search: Enter
// in the list chooses, Enter anywhere else searches, Escape cancels, a
// double click chooses, and the Enter itself goes no further.
//
// A derived dialog adds its boxes, gives QSearch its statement in its own
// BtSearchClick before calling RunSearch, and copies the columns it hands
// back into its result members in TakeResult. The results change only when
// the dialog closes with a row chosen; otherwise they stay as they were and
// the caller ignores them. The result set is closed when the dialog closes.
class TFrListSearch : public QDialog {
    Q_OBJECT
public:
    explicit TFrListSearch(QWidget* parent = nullptr);
    ~TFrListSearch() override;

    // ---- components
    QFrame* PanelHeader;
    QPushButton* BtSearch;
    QPushButton* BtOk;
    QPushButton* BtCancel;
    ui::ResultGrid* DgSearch;
    data::Query* QSearch; // on DMDATA
    data::DataSetModel* DSearch;

    // Off while a control of the dialog wants Enter for itself (an
    // editable grid).
    bool KeyPreview = true;

    // ---- handlers
    // Runs when the dialog is shown: English button texts for a user whose
    // language is not Thai. Derived dialogs call it first.
    virtual void FormShow();
    // Runs the search; derived dialogs build their statement and call
    // RunSearch.
    virtual void BtSearchClick();
    // A click on a column title of the list; nothing unless overridden.
    virtual void DgSearchTitleClick(int column);
    // Chooses the current row (modal result OK).
    void Choose();

    // OK with a row current: the derived dialog takes its results and the
    // dialog closes with OK. Otherwise it closes with Cancel and the results
    // stay as they were.
    void done(int result) override;

protected:
    bool EnglishCaptions() const;
    // The Thai text, or the English one for a user whose language is not
    // Thai.
    QString Caption(const char* thai, const char* english) const;
    // Adds a labelled box to the header, in the next row (or beside the
    // previous one when sameRow); the label's buddy is the box.
    QLabel* AddBox(const QString& caption, QWidget* box, bool sameRow = false);
    // Reopens QSearch; with rows, the list takes the focus on the first
    // one, without, the focus stays where it is (or goes to FocusWhenEmpty).
    void RunSearch();
    // Copies the returned columns of QSearch's current row into the result
    // members.
    virtual void TakeResult() = 0;

    // The boxes whose Down arrow moves into the list; none unless set.
    QList<QWidget*> DownIntoList;
    QWidget* FocusWhenEmpty = nullptr;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QGridLayout* Boxes;
    int BoxRow = -1;
    int BoxColumn = 0;
    SearchKeys* Keys;
};

} // namespace zelt::lookup
