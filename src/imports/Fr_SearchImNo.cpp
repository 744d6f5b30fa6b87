/*
 * Searches foreign import documents, building on the generic search form. It adds a vendor frame
 * bound to the one-row table QNull. It also gives the query its SQL, which joins each ImHd row to
 * its lot, its vendor and its currency, and sets the result columns and widths. BtSearchClick
 * fills the three parameters and then lets the inherited search run the query. FormShow resets the
 * returned field and opens QNull before the inherited handler runs.
 */
#include "imports/Fr_SearchImNo.h"

#include "lookup/Fa_GetParty.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelt::imports {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TFrSearchImNo::TFrSearchImNo(QWidget* parent)
    : TFrSearch(parent)
    , FaGetFrVendor1(new lookup::TFaGetFrVendor(this))
    , QNull(new data::MemoryTable(QStringLiteral("QNull"), this)) {
    setObjectName(QStringLiteral("FrSearchImNo"));
    setWindowTitle(s("ค้นหาใบนำเข้าสินค้าจากต่างประเทศ"));
    setFixedSize(720, 380);
    Label3->setText(s("เลขที่"));
    QNull->addField(QStringLiteral("Id"), data::ValueKind::Int);
    FaGetFrVendor1->setObjectName(QStringLiteral("FaGetFrVendor1"));
    FaGetFrVendor1->bind(QNull, QStringLiteral("Id"));
    // The frame goes in at index 1 of the form's vertical layout, so it is the second item from
    // the top.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, FaGetFrVendor1);

    // Documents without a lot, a vendor or a currency are not import
    // documents of a lot: the joins leave them out.
    QSearch->sql() = QStringList{
        QStringLiteral(
            "SELECT H.Id, H.DelFlag, H.ImNo, H.ImDate, H.Reference, I.Code, V.Name, H.Total, C.Description"),
        QStringLiteral("FROM ImHd H Inner Join ImportLotNo I On (H.ImportLotNo = I.Id)"),
        QStringLiteral(
            "Inner Join FrVendor V On (H.FrVendor = V.Id) Inner Join Misc C On (H.Currency = C.Id)"),
        QStringLiteral("WHERE (H.ImNo Like :GetNo%1) And (V.Code Like :GetCode%1)").arg(lookup::kLikeEscape),
        QStringLiteral("And (Coalesce(H.BeginBalance,'N') <> :GetBegin)"),
        QStringLiteral("Order By H.ImNo Desc"),
    };
    // Each entry is a field, a title, a flag and, for Total, a number mask that shows two
    // decimals.
    DSearch->setColumns(
        {{QStringLiteral("ImNo"), s("เลขที่"), true},
         {QStringLiteral("ImDate"), s("วันที่"), true},
         {QStringLiteral("Name"), s("เจ้าหนี้"), true},
         {QStringLiteral("Code"), QStringLiteral("Import LotNo"), true},
         {QStringLiteral("Total"), s("รวมเงิน"), true, ui::maskedNumber(QStringLiteral("#,##0.00"))},
         {QStringLiteral("Description"), s("สกุลเงิน"), true}});
    // The six widths follow the six columns above, in order.
    DgSearch->setColumnWidths({100, 80, 200, 99, 100, 100});
    ReturnField = QStringLiteral("ImNo");
}

TFrSearchImNo::~TFrSearchImNo() = default;

void TFrSearchImNo::FormShow() {
    // ReturnField is set again on every show, so ImNo is handed back whatever was set before this
    // show.
    ReturnField = QStringLiteral("ImNo");
    QNull->openOneRow();
    TFrSearch::FormShow();
}

void TFrSearchImNo::BtSearchClick() {
    // Numbers that end with what was typed: the stored numbers may be
    // padded with blanks in front.
    QSearch->setParam(QStringLiteral("GetNo"),
                      QStringLiteral("%") + lookup::likeText(Code->text().trimmed()));
    // The vendor's code becomes a Like prefix for V.Code.
    QSearch->setParam(QStringLiteral("GetCode"), lookup::likePrefix(FaGetFrVendor1->code()));
    // The query drops rows whose BeginBalance, with null counted as 'N', equals this value. With
    // mode "Y", "N" is passed and ordinary documents drop out. With any other mode, "Y" is passed
    // and brought-forward bills drop out.
    QSearch->setParam(QStringLiteral("GetBegin"), BeginBalanceMode.trimmed() == QStringLiteral("Y")
                                                      ? QStringLiteral("N")
                                                      : QStringLiteral("Y"));
    // The parameters must be set before the inherited handler runs the query.
    TFrSearch::BtSearchClick();
}

} // namespace zelt::imports
