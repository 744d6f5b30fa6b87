#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace zelt::data {
class DataSet;
} // namespace zelt::data

namespace zelt::ui {
class DbMemo;
} // namespace zelt::ui

namespace zelt::lookup {

// The editor of a document line's two description texts, edited in place:
// the caller binds the memos to its line (DBMemo1 to the field "MemoLine",
// DBMemo2 to "MemoLine2" unless it names other fields) and opens the dialog
// modally (ui::execDialog). OK keeps what was typed; Cancel and Escape put
// back both texts as they were when the dialog was shown. A caller that
// gives the second memo no data set does not see it.
class TFrMemoLine : public QDialog {
    Q_OBJECT
public:
    explicit TFrMemoLine(QWidget* parent = nullptr);

    // ---- components
    QLabel* Label1;
    ui::DbMemo* DBMemo1;
    QLabel* Label2;
    ui::DbMemo* DBMemo2;
    QPushButton* BtSearch;
    QPushButton* BtOk;
    QPushButton* BtCancel;

    // ---- inputs
    // Shows "&Search", which fills the first memo from the ready-made texts.
    bool AllowMemoSearch = false;

    // Binds both memos to the line's data set (the usual fields).
    void SetDataSet(data::DataSet* ds);

    // ---- handlers
    void FormShow();
    void BtSearchClick();
    void BtOkClick();
    // Cancel and Escape: both texts as they were, then closes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString OldMemo1;
    QString OldMemo2;
};

} // namespace zelt::lookup
