/*
 * Lists the units of one product that may serve in the roles asked for. The constructor sets a
 * fixed statement with one LIKE parameter per role flag. FormShow sets the captions and columns
 * after the base show, then searches at once. BtSearchClick binds ProductId and the role flags
 * through bindUnitRoles, and TakeResult copies the chosen row's UnitName.
 */
#include "lookup/Fr_SearchUnit.h"

#include "masters/MasterQuery.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

namespace zelt::lookup {

TFrSearchUnit::TFrSearchUnit(QWidget* parent)
    : TFrListSearch(parent) {
    setObjectName(QStringLiteral("FrSearchUnit"));
    resize(460, 300);
    QSearch->setSql(QStringLiteral(
        "SELECT UnitName, Fraction, BarCode FROM ProductUnits\n"
        "Where (Product = :ProductId)\n"
        "  And ((PurcFlag Like :PurcUnit) Or (SaleFlag Like :SaleUnit) Or (StockUnitFlag Like :StockUnit)\n"
        "    Or (SmallUnitFlag Like :SmallUnit))\n"
        "Order By Fraction"));
    DgSearch->setColumnWidths({140, 140, 140});
}

void TFrSearchUnit::FormShow() {
    TFrListSearch::FormShow();
    setWindowTitle(Caption("ค้นหาหน่วยนับ", "Search Product Unit"));
    // The columns are set on each show, after the base FormShow, so their captions follow the
    // language of that moment.
    DSearch->setColumns({{QStringLiteral("UnitName"), Caption("หน่วยนับ", "Unit Name")},
                         {QStringLiteral("Fraction"), Caption("อัตราส่วนหน่วยย่อย", "Pack Qnty")},
                         {QStringLiteral("BarCode"), Caption("บาร์โค้ด", "BarCode")}});
    BtSearchClick();
}

void TFrSearchUnit::BtSearchClick() {
    // The query is closed before its parameters are bound again, so each search starts from a
    // closed query.
    QSearch->close();
    QSearch->setParam(QStringLiteral("ProductId"), ProductId);
    masters::UnitFlags roles;
    roles.setFlag(masters::UnitFlag::Purc, ForPurc);
    roles.setFlag(masters::UnitFlag::Sale, ForSale);
    roles.setFlag(masters::UnitFlag::Stock, ForStock);
    roles.setFlag(masters::UnitFlag::Small, ForSmall);
    // bindUnitRoles binds the four role parameters of the statement from these flags.
    masters::bindUnitRoles(*QSearch, roles, "X%");
    RunSearch();
}

void TFrSearchUnit::TakeResult() {
    // Reads the row under the grid's cursor at the time the dialog is accepted.
    ChosenUnitName = QSearch->field(QStringLiteral("UnitName")).asString();
}

} // namespace zelt::lookup
