// The line grid's pop-up menus of the description and unit columns, and
// F11 (or the mouse held on the discount button), which shows the lines'
// discount amounts while it is held.
#include "platform/ui/EventGuard.h"
#include "purchasing/Fr_PoTran.h"

#include "lookup/Fr_MemoLine.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace zelt::purchasing {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

const QString kDiscountAmt = QStringLiteral("DiscountAmt");

} // namespace

void TFrPoTran::wireLineMenus() {
    PopDetail = new QMenu(DgDt);
    PopDetail->setObjectName(QStringLiteral("PopDetail"));
    MenuItem1 = PopDetail->addAction(s("ป้อนคำอธิบายเพิ่มเติม"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    connect(MenuItem1, &QAction::triggered, this, ui::guarded(this, &TFrPoTran::MenuItem1Click));
    for (const char* field : {"ProductName", "PurchaseName"})
        DgDt->setColumnMenu(QLatin1String(field), PopDetail);

    // The text printed in place of the unit's name: local lines only.
    PopDetail2 = new QMenu(DgDt);
    PopDetail2->setObjectName(QStringLiteral("PopDetail2"));
    MenuItem2 = PopDetail2->addAction(s("คำอธิบาย แทนชื่อหน่วยสินค้า"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    connect(MenuItem2, &QAction::triggered, this, ui::guarded([this] { Lines->EditPrintPackageAs(); }));
    if (!kind_.foreign)
        DgDt->setColumnMenu(QStringLiteral("UnitName"), PopDetail2);

    DgDt->onKeyUp = [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F11)
            return false;
        showDiscountAmounts(false);
        return true;
    };
    connect(BtDisc, &QPushButton::pressed, this, ui::guarded([this] { showDiscountAmounts(true); }));
    connect(BtDisc, &QPushButton::released, this, ui::guarded([this] { showDiscountAmounts(false); }));
}

void TFrPoTran::showDiscountAmounts(bool held) {
    // Locked lines show their discount amounts all the time.
    DgDt->setColumnVisible(kDiscountAmt, held || LinesLocked);
}

void TFrPoTran::MenuItem1Click() {
    data::DataSet* lines = DgDt->dataSet();
    if (!lines || !lines->isActive() || lines->isEmpty() || !DgDt->commitEditor())
        return;
    lookup::TFrMemoLine memo(this);
    if (kind_.foreign)
        memo.DBMemo1->bind(lines, QStringLiteral("MemoLine")); // a foreign line has one memo
    else
        memo.SetDataSet(lines);
    ui::execDialog(memo);
}

} // namespace zelt::purchasing
