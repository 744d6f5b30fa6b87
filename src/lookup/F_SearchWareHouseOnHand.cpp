/*
 * Lists, for one product, the warehouses or locations that hold it, with their stock, the quantity
 * awaited from purchases and the quantity owed to sales. The SQL is assembled line by line on
 * every search from LocationKind, the check box and the company's warehouse-rights flag, then
 * bound to ProductId and the user's warehouses and run. ProductId and LocationKind must be set
 * before the form is shown, because showing it searches at once.
 */
#include "lookup/F_SearchWareHouseOnHand.h"

#include "masters/MasterQuery.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QCheckBox>
#include <QPushButton>

namespace zelt::lookup {

TF_SearchWareHouseOnHand::TF_SearchWareHouseOnHand(QWidget* parent)
    : TFrListSearch(parent) {
    setObjectName(QStringLiteral("F_SearchWareHouseOnHand"));
    resize(620, 380);
    CbOnHand = new QCheckBox(QString::fromUtf8("เฉพาะที่มีสินค้าคงเหลือ"));
    CbOnHand->setObjectName(QStringLiteral("CbOnHand"));
    AddBox(QString(), CbOnHand);
    // When the search finds nothing, the focus is given to Cancel.
    FocusWhenEmpty = BtCancel;
    // The three amount columns are typed as floats, so they are not read as text.
    for (const char* amount : {"Onhand", "BackOrderPo", "BackOrderSo"})
        QSearch->setFieldKind(QString::fromLatin1(amount), data::ValueKind::Float);
    DSearch->setColumns({{QStringLiteral("code"), QString::fromUtf8("รหัส")},
                         {QStringLiteral("Onhand"), QString::fromUtf8("คงเหลือ")},
                         {QStringLiteral("BackOrderPo"), QString::fromUtf8("ค้างรับ")},
                         {QStringLiteral("BackOrderSo"), QString::fromUtf8("ค้างส่ง")},
                         {QStringLiteral("name"), QString::fromUtf8("ชื่อสินค้า")}});
    DgSearch->setColumnWidths({100, 90, 90, 90, 220});
}

void TF_SearchWareHouseOnHand::FormShow() {
    TFrListSearch::FormShow();
    setWindowTitle(Caption("ค้นหาคลังสินค้า", "Search Warehouse with ONHAND"));
    // Ticked on every show, so each opening starts with only the warehouses that hold stock.
    CbOnHand->setChecked(true);
    BtSearchClick();
}

void TF_SearchWareHouseOnHand::BtSearchClick() {
    QStringList sql{
        QStringLiteral("select W.code, W.name, S.Onhand, S.WaitPO As BackOrderPo, S.WaitSO As BackOrderSo"),
        QStringLiteral("from view_currentstock S inner join warehouse W on (W.Id = S.Warehouse)"),
        QStringLiteral("where (S.Product = :ProductId)"),
        LocationKind == 1 ? QStringLiteral("and (Coalesce(W.islocation,'N') <> 'Y')")
                          : QStringLiteral("and (Coalesce(W.islocation,'N') = 'Y')")};
    if (CbOnHand->isChecked())
        sql << QStringLiteral("and (S.OnhandQnty > 0)");
    // The user's warehouse filter is appended only with the flag on. bindUserWarehouses below is
    // called either way and supplies that filter's parameters.
    if (masters::configFlagSet(QStringLiteral("CheckUserWarehouseFlag")))
        sql << QStringLiteral("and ") + masters::userWarehouseFilter();
    sql << QStringLiteral("order by W.code, W.name");
    // The query is closed before its SQL and parameters are replaced.
    QSearch->close();
    QSearch->sql() = sql;
    QSearch->setParam(QStringLiteral("ProductId"), ProductId);
    masters::bindUserWarehouses(*QSearch);
    RunSearch();
}

void TF_SearchWareHouseOnHand::TakeResult() {
    ChosenCode = QSearch->field(QStringLiteral("code")).asString();
}

} // namespace zelt::lookup
