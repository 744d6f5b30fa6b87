/*
 * Implements the lot search. The constructor builds the header boxes (an upper-case code, a
 * description, a date condition and an expiry date) and the three grid columns, and FormShow
 * starts with no date condition. BtSearchClick passes the texts, the condition index, the date and
 * the current order to lotSearchSql and applies the result to QSearch before running it. A title
 * click only records the order for the next search, and after OK TakeResult copies the Id and Code
 * of the current row.
 */
#include "lookup/Fr_SearchLotNo.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/format/Convert.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/ResultGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace zelt::lookup {

TFrSearchLotNo::TFrSearchLotNo(QWidget* parent)
    : TFrListSearch(parent) {
    setObjectName(QStringLiteral("FrSearchLotNo"));
    setWindowTitle(QString::fromUtf8("ค้นหา Lot No."));
    resize(600, 400);
    Code = new QLineEdit;
    Code->setObjectName(QStringLiteral("Code"));
    Code->setValidator(new ui::UpperCaseValidator(Code));
    AddBox(QString::fromUtf8("หมายเลข Lot"), Code);
    Description = new QLineEdit;
    Description->setObjectName(QStringLiteral("Description"));
    AddBox(QString::fromUtf8("รายละเอียด"), Description);
    DateCondition = new QComboBox;
    DateCondition->setObjectName(QStringLiteral("DateCondition"));
    DateCondition->addItems(kLotDateConditions);
    AddBox(QString::fromUtf8("วันที่หมดอายุ"), DateCondition);
    ExpDate = new QDateEdit(QDate::currentDate());
    ExpDate->setObjectName(QStringLiteral("ExpDate"));
    ExpDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ExpDate->setCalendarPopup(true);
    AddBox(QString(), ExpDate, true);
    // ExpDate is usable only while a real comparison is chosen: picking the last item of
    // kLotDateConditions disables it, and any earlier item enables it.
    connect(DateCondition, &QComboBox::currentIndexChanged, this,
            ui::guarded([this](int index) { ExpDate->setEnabled(index != kLotDateConditions.size() - 1); }));

    // ExpiredDate is read as a date so that the column formatter can call toDate on it. A null
    // value, a lot that never expires, shows as an empty cell.
    QSearch->setFieldKind(QStringLiteral("ExpiredDate"), data::ValueKind::Date);
    DSearch->setColumns(
        {{QStringLiteral("Code"), QString::fromUtf8("หมายเลข Lot")},
         {QStringLiteral("Description"), QString::fromUtf8("รายละเอียด")},
         {QStringLiteral("ExpiredDate"), QString::fromUtf8("วันที่หมดอายุ"), false,
          [](const QVariant& v) { return v.isNull() ? QString() : format::dateToStr(v.toDate()); }}});
    DgSearch->setColumnWidths({140, 280, 110});
}

void TFrSearchLotNo::FormShow() {
    TFrListSearch::FormShow();
    // ExpDate is disabled explicitly because setCurrentIndex emits no change signal when the last
    // index is already selected.
    DateCondition->setCurrentIndex(int(kLotDateConditions.size()) - 1);
    ExpDate->setEnabled(false);
    Code->setFocus();
}

// The order is the one from the last title click, Code at first.
void TFrSearchLotNo::BtSearchClick() {
    applySql(*QSearch, lotSearchSql(Code->text(), Description->text(), DateCondition->currentIndex(),
                                    ExpDate->date(), Order));
    RunSearch();
}

// Columns 0 to 2 map to Code, Description and ExpiredDate in the grid's order; any other index,
// such as -1, keeps the current order. The base title click is not called, so the shared sort of
// TFrSearch plays no part here, and the search is not re-run.
void TFrSearchLotNo::DgSearchTitleClick(int column) {
    static const LotOrder orders[] = {LotOrder::Code, LotOrder::Description, LotOrder::ExpiredDate};
    if (column >= 0 && column < 3)
        Order = orders[column];
}

// Both values come from the current row of QSearch.
void TFrSearchLotNo::TakeResult() {
    ChosenId = QSearch->field(QStringLiteral("Id")).asInteger();
    ChosenCode = QSearch->field(QStringLiteral("Code")).asString();
}

} // namespace zelt::lookup
