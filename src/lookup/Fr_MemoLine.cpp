/*
 * Edits two description fields of a record in place and can put both back as they were when the
 * dialog was shown. The caller binds the memos (SetDataSet) and then opens the dialog modally. On
 * a show that the application makes, FormShow hides the second memo when it has no data set, shows
 * Search only when AllowMemoSearch is set, saves both texts and focuses the first memo. Search
 * fills the first memo without writing it. OK writes both memos, and Cancel or Escape go through
 * reject, which writes back the saved texts.
 */
#include "lookup/Fr_MemoLine.h"

#include "lookup/Fr_SearchMasters.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Puts a memo's text back as it was: through the memo, so that what the
// user typed and has not written yet is dropped as well.
void putBack(ui::DbMemo& memo, const QString& text) {
    // An unbound memo is left alone. A bound memo with no pending edit whose text already equals
    // the saved one needs no write.
    if (!memo.dataSet() || (!memo.hasPendingEdit() && memo.toPlainText() == text))
        return;
    memo.setPlainText(text);
    memo.commit();
}

} // namespace

TFrMemoLine::TFrMemoLine(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrMemoLine"));
    setWindowTitle(s("เพิ่มเติม คำอธิบายรายการ"));
    resize(480, 320);

    Label1 = new QLabel(s("คำอธิบายเพิ่มเติม"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBMemo1 = new ui::DbMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(QStringLiteral("MemoLine"));
    Label1->setBuddy(DBMemo1);
    Label2 = new QLabel(s("ชื่อพิมพ์ออกแทนชื่อสินค้า"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBMemo2 = new ui::DbMemo(this);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setDataField(QStringLiteral("MemoLine2"));
    Label2->setBuddy(DBMemo2);
    // Tab moves on to the next control instead of being typed into a memo.
    for (ui::DbMemo* memo : {DBMemo1, DBMemo2})
        memo->setTabChangesFocus(true);

    BtSearch = new QPushButton(QStringLiteral("&Search"), this);
    BtSearch->setObjectName(QStringLiteral("BtSearch"));
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    for (QPushButton* b : {BtSearch, BtOk, BtCancel}) {
        // No button becomes the dialog's default, so QDialog never turns an Enter into a click of
        // OK or Search.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtSearch);
    buttons->addStretch(1);
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBMemo1, 1);
    layout->addWidget(Label2);
    layout->addWidget(DBMemo2, 1);
    layout->addLayout(buttons);

    connect(BtSearch, &QPushButton::clicked, this, ui::guarded([this] { BtSearchClick(); }));
    connect(BtOk, &QPushButton::clicked, this, ui::guarded([this] { BtOkClick(); }));
    connect(BtCancel, &QPushButton::clicked, this, ui::guarded([this] { reject(); }));
}

void TFrMemoLine::SetDataSet(data::DataSet* ds) {
    DBMemo1->setDataSet(ds);
    DBMemo2->setDataSet(ds);
}

void TFrMemoLine::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        // Spontaneous shows come from the window system, such as a restore from minimised.
        // Skipping them keeps the saved texts from being replaced mid-edit.
        if (!event->spontaneous())
            FormShow();
    });
}

void TFrMemoLine::FormShow() {
    const bool second = DBMemo2->dataSet() != nullptr;
    Label2->setVisible(second);
    DBMemo2->setVisible(second);
    BtSearch->setVisible(AllowMemoSearch);
    // These are the texts that reject puts back, so they must be taken after the caller has bound
    // the memos.
    OldMemo1 = DBMemo1->toPlainText();
    OldMemo2 = DBMemo2->toPlainText();
    DBMemo1->setFocus();
}

void TFrMemoLine::BtSearchClick() {
    TFrSearchProdMemo search(this);
    search.ReturnField = QStringLiteral("MemoLine");
    // Only an accepted search changes the memo. The text is not written yet: OK commits it, and
    // Cancel puts the old text back.
    if (ui::execDialog(search) != QDialog::Accepted)
        return;
    DBMemo1->setPlainText(search.ReturnValue);
    DBMemo1->setFocus();
}

void TFrMemoLine::BtOkClick() {
    // Both memos are written before the dialog closes, so what was typed reaches the data set.
    DBMemo1->commit();
    DBMemo2->commit();
    accept();
}

void TFrMemoLine::reject() {
    ui::guardEvent([&] {
        // The texts are put back before QDialog::reject closes the dialog.
        putBack(*DBMemo1, OldMemo1);
        putBack(*DBMemo2, OldMemo2);
        QDialog::reject();
    });
}

} // namespace zelt::lookup
