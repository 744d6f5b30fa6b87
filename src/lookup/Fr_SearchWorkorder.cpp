/*
 * Searches work orders joined to their BOM, model, finished good, unit, customer and warehouse.
 * workOrderSearchSql builds the statement from the conditions given, and the constructor installs
 * it with none. The constructor also adds a finished-good box to the header. BtSearchClick works
 * out which inputs are filled, rebuilds the statement and keeps its current last (order) line. It
 * binds only the parameters whose conditions are present, then runs the base search.
 */
#include "lookup/Fr_SearchWorkorder.h"

#include "lookup/Fr_SearchMasters.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelt::lookup {

namespace {

// Turns a UTF-8 literal into a QString, as the Thai captions need.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Conditions are added in a fixed order: number, finished good, approved, clear. The first gets
// "Where " and the rest "And ". For example, the finished good and clear alone give "Where
// ((P.Code Like …))" and then "And (Coalesce(W.Clear,'N') = :Clear)".
QStringList workOrderSearchSql(const WorkOrderConditions& conditions) {
    QStringList sql{
        QStringLiteral("Select W.Id, W.DelFlag, W.WorkOrderNo, W.WorkDate, B.Code As BomCode, W.Approved, "
                       "W.Clear, P.Code As ProductCode, W.Quantity, C.Name As CustomerName, "
                       "C.Code As CustomerCode, P.ThaiName As ProductName, W.FinishDate, "
                       "M.Description As ModelName, U.UnitName, H.Code As WhCode"),
        QStringLiteral("From WorkOrderHd W"),
        QStringLiteral("Left Join BomHd B On (B.Id = W.BomHd)"),
        QStringLiteral("Left Join Misc M On (M.Id = W.Model)"),
        QStringLiteral("Left Join Product P On (P.Id = W.FinishedGoods)"),
        QStringLiteral("Left Join ProductUnits U On (U.Id = W.ProductUnits)"),
        QStringLiteral("Left Join Customer C On (C.Id = W.Customer)"),
        QStringLiteral("Left Join Warehouse H On (H.Id = W.Warehouse)"),
    };
    QStringList where;
    if (conditions.number)
        where << QStringLiteral("(W.WorkOrderNo Like :GetCode%1)").arg(kLikeEscape);
    if (conditions.finishedGood)
        where
            << QStringLiteral("((P.Code Like :GetGood%1) Or (P.ThaiName Like :GetGood%1))").arg(kLikeEscape);
    // Coalesce makes an order without the flag compare as "N", so a filter of "N" also lists them.
    if (conditions.approved)
        where << QStringLiteral("(Coalesce(W.Approved,'N') = :Approved)");
    if (conditions.clear)
        where << QStringLiteral("(Coalesce(W.Clear,'N') = :Clear)");
    for (int i = 0; i < where.size(); ++i)
        sql << (i == 0 ? QStringLiteral("Where ") : QStringLiteral("And ")) + where[i];
    // The order line must stay last, because BtSearchClick replaces the last line with the one in
    // use.
    sql << QStringLiteral("Order By W.WorkOrderNo");
    return sql;
}

TFrSearchWorkorder::TFrSearchWorkorder(QWidget* parent)
    : TFrSearch(parent) {
    setObjectName(QStringLiteral("FrSearchWorkorder"));
    setWindowTitle(s("ค้นหาสั่งผลิต"));
    setFixedSize(780, 400);
    Label3->setText(s("เลขที่"));
    PurgeTable = QStringLiteral("WorkOrderHd");
    // With no conditions, the first statement has no Where line and lists every work order.
    QSearch->sql() = workOrderSearchSql({});
    DSearch->setColumns({{QStringLiteral("WorkOrderNo"), s("เลขที่เอกสาร"), true},
                         {QStringLiteral("WorkDate"), s("วันที่ออกเอกสาร"), true},
                         {QStringLiteral("BomCode"), s("รหัส BOM"), true},
                         {QStringLiteral("Approved"), s("อนุมัติ"), true},
                         {QStringLiteral("ProductCode"), s("รหัสสินค้าสำเร็จรูป"), true},
                         {QStringLiteral("Quantity"), s("จำนวนสั่งผลิต"), true},
                         {QStringLiteral("CustomerName"), s("รายชื่อลูกค้า"), true},
                         {QStringLiteral("CustomerCode"), s("รหัสลูกค้า"), true},
                         {QStringLiteral("ProductName"), s("รายชื่อสินค้าสำเร็จรูป"), true},
                         {QStringLiteral("FinishDate"), s("กำหนดเสร็จ"), true},
                         {QStringLiteral("ModelName"), s("รุ่นสินค้า"), true}});
    DgSearch->setColumnWidths({100, 95, 80, 50, 120, 90, 160, 80, 180, 80, 100});
    ReturnField = QStringLiteral("WorkOrderNo");

    // The label and box are placed at header positions 2 and 3, and the box takes the spare width
    // (stretch 1). The tab order then runs Code, finished good, grid.
    LbFinishedGood = new QLabel(s("สินค้าสำเร็จรูป"), PanelHeader);
    LbFinishedGood->setObjectName(QStringLiteral("LbFinishedGood"));
    EdFinishedGood = new QLineEdit(PanelHeader);
    EdFinishedGood->setObjectName(QStringLiteral("EdFinishedGood"));
    LbFinishedGood->setBuddy(EdFinishedGood);
    auto* header = static_cast<QHBoxLayout*>(PanelHeader->layout());
    header->insertWidget(2, LbFinishedGood);
    header->insertWidget(3, EdFinishedGood, 1);
    setTabOrder(Code, EdFinishedGood);
    setTabOrder(EdFinishedGood, DgSearch);
}

void TFrSearchWorkorder::FormShow() {
    const bool english = EnglishCaptions();
    // Both labels are set on each show, in the language of that moment.
    setSearchLabel(*Label3, s("เลขที่"), QStringLiteral("Doc No."), english);
    setSearchLabel(*LbFinishedGood, s("สินค้าสำเร็จรูป"), QStringLiteral("Finished Good"), english);
    // Only the finished-good box is cleared here, before the base show.
    EdFinishedGood->clear();
    TFrSearch::FormShow();
}

void TFrSearchWorkorder::BtSearchClick() {
    const QString number = Code->text().trimmed();
    const QString good = EdFinishedGood->text().trimmed();
    // The filters are trimmed before use, so " N " binds "N".
    const QString approved = ApprovedFilter.trimmed();
    const QString clear = ClearFilter.trimmed();
    WorkOrderConditions given;
    given.number = !number.isEmpty();
    given.finishedGood = !good.isEmpty();
    // "A" and blank both mean any approval and bind nothing. Clear has no such value: any
    // non-blank ClearFilter becomes a condition.
    given.approved = !approved.isEmpty() && approved != QStringLiteral("A");
    given.clear = !clear.isEmpty();

    // The order of the last title click stays.
    QStringList sql = workOrderSearchSql(given);
    // This relies on the last line being the order line in both the old and the new statement; a
    // title click may have changed that line.
    if (!QSearch->sql().isEmpty())
        sql.last() = QSearch->sql().last();
    // The query is closed before its statement is replaced and its parameters bound.
    QSearch->close();
    QSearch->sql() = sql;
    if (given.number)
        QSearch->setParam(QStringLiteral("GetCode"), likeContains(number));
    if (given.finishedGood)
        QSearch->setParam(QStringLiteral("GetGood"), likeContains(good));
    if (given.approved)
        QSearch->setParam(QStringLiteral("Approved"), approved);
    if (given.clear)
        QSearch->setParam(QStringLiteral("Clear"), clear);
    TFrSearch::BtSearchClick();
}

} // namespace zelt::lookup
