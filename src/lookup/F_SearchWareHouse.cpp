/*
 * Builds the warehouse search dialog: one search box over a two-column grid whose captions follow
 * the user's language when shown. Each search rebuilds the query from the box, ActiveOnly,
 * LocationMode and the company's warehouse-rights flag, then runs it. OK copies the current row's
 * code out.
 */
#include "lookup/F_SearchWareHouse.h"

#include "lookup/ListSearchSql.h"
#include "masters/MasterQuery.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QLineEdit>

namespace zelt::lookup {

TF_SearchWareHouse::TF_SearchWareHouse(QWidget* parent)
    : TFrListSearch(parent) {
    setObjectName(QStringLiteral("F_SearchWareHouse"));
    setWindowTitle(QString::fromUtf8("ค้นหาตำแหน่งเก็บ"));
    resize(520, 380);
    Code = new QLineEdit;
    Code->setObjectName(QStringLiteral("Code"));
    AddBox(QString::fromUtf8("ค้นหา"), Code);
    // Two widths, code then name, matching the two columns that FormShow sets.
    DgSearch->setColumnWidths({120, 340});
}

void TF_SearchWareHouse::FormShow() {
    TFrListSearch::FormShow();
    const bool english = EnglishCaptions();
    DSearch->setColumns(
        {{QStringLiteral("code"), english ? QStringLiteral("WH Code") : QString::fromUtf8("รหัส")},
         {QStringLiteral("name"),
          english ? QStringLiteral("WareHouse Description") : QString::fromUtf8("รายละเอียด")}});
    Code->setFocus();
    // Runs after the columns are set, so the first result shows under the right captions.
    BtSearchClick();
}

void TF_SearchWareHouse::BtSearchClick() {
    applySql(*QSearch, warehouseSearchSql(ActiveOnly, LocationMode, Code->text(),
                                          masters::configFlagSet(QStringLiteral("CheckUserWarehouseFlag"))));
    RunSearch();
}

void TF_SearchWareHouse::TakeResult() {
    ChosenCode = QSearch->field(QStringLiteral("code")).asString();
}

} // namespace zelt::lookup
