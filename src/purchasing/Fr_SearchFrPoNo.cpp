/*
 * Turns the local purchase-order search into one for foreign orders. The constructor hides the
 * local filter panel, moves the vendor role to a foreign-vendor frame, and replaces the statement
 * and the columns. The statement is a fixed list of lines in which the line at kVendorLine stays
 * blank until a search fills it. BtSearchClick writes that line and the parameters, then runs
 * lookup::TFrSearch's search directly, skipping TFrSearchPoNo::BtSearchClick, which would rebuild
 * the statement from the hidden local filters.
 */
#include "purchasing/Fr_SearchFrPoNo.h"

#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/ResultGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelt::purchasing {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The line of the statement that holds the vendor condition.
constexpr int kVendorLine = 4;

} // namespace

TFrSearchFrPoNo::TFrSearchFrPoNo(QWidget* parent)
    : TFrSearchPoNo(parent)
    , FaGetFrVendor1(new lookup::TFaGetFrVendor(this)) {
    setObjectName(QStringLiteral("FrSearchFrPoNo"));
    const bool english = EnglishCaptions();
    setWindowTitle(english ? QStringLiteral("Searching Po") : s("ค้นหาใบสั่งซื้อต่างประเทศ"));
    setFixedSize(760, 400);
    Label3->setText(english ? QStringLiteral("Code") : s("เลขใบสั่งซื้อ"));
    // The foreign vendor takes the place of the local filters.
    PanelFilter->hide();
    // The hidden local vendor frame gives up QNull's Id to the foreign frame bound next, so a
    // PresetVendorId written into QNull by FormShow shows in FaGetFrVendor1.
    FaGetVendor1->bind(nullptr, QStringLiteral("Id"));
    FaGetFrVendor1->setObjectName(QStringLiteral("FaGetFrVendor1"));
    FaGetFrVendor1->bind(QNull, QStringLiteral("Id"));
    // Index 1 is where the base constructor put PanelFilter; the foreign frame takes that slot and
    // the hidden panel moves down one.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, FaGetFrVendor1);

    // Six lines, indexed from 0: the empty QString is index 4, which must stay equal to
    // kVendorLine because BtSearchClick overwrites that index.
    QSearch->sql() = QStringList{
        QStringLiteral(
            "Select H.Id, H.DelFlag, H.PoNo, H.PoDate, H.ShipDate, H.Reference, H.Total, H.Clear,"),
        QStringLiteral("  V.Name, V.Code"),
        QStringLiteral("From FrPoHd H Inner Join FrVendor V On (H.FrVendor = V.Id)"),
        QStringLiteral("Where (H.PoNo Like :GetNo%1) And (H.PoType = :GetType)").arg(lookup::kLikeEscape),
        QString(), // the vendor, kVendorLine
        QStringLiteral("Order By H.PoDate Desc, H.PoNo Desc"),
    };
    DSearch->setColumns(
        {{QStringLiteral("PoNo"), english ? QStringLiteral("Po No") : s("เลขที่"), true},
         {QStringLiteral("PoDate"), english ? QStringLiteral("Date") : s("วันที่สั่ง"), true},
         {QStringLiteral("ShipDate"), english ? QStringLiteral("Ship Date") : s("วันที่ส่ง"), true},
         {QStringLiteral("Code"), english ? QStringLiteral("Vendor") : s("รหัสเจ้าหนี้"), true},
         {QStringLiteral("Name"), english ? QStringLiteral("Name") : s("ชื่อเจ้าหนี้"), true},
         {QStringLiteral("Total"), english ? QStringLiteral("Total") : s("รวมเงิน"), true,
          ui::maskedNumber(QStringLiteral("#,##0.00"))},
         {QStringLiteral("Reference"), english ? QStringLiteral("Ref.") : s("อ้างถึง"), true}});
    DgSearch->setColumnWidths({110, 80, 80, 80, 180, 100, 100});
    ReturnField = QStringLiteral("PONo");
}

TFrSearchFrPoNo::~TFrSearchFrPoNo() = default;

QWidget* TFrSearchFrPoNo::VendorEntry() const {
    return FaGetFrVendor1->codeEdit();
}

void TFrSearchFrPoNo::BtSearchClick() {
    const QVariant vendor = FaGetFrVendor1->id();
    // Both a typed code and a positive id are needed: a cleared code with an id left behind, or an
    // id of 0, searches all vendors.
    const bool byVendor = !FaGetFrVendor1->code().isEmpty() && vendor.toInt() > 0;
    // Rewritten on every search, so a vendor condition from the previous search does not carry
    // over once the vendor is cleared.
    QSearch->sql()[kVendorLine] = byVendor ? QStringLiteral("And (H.FrVendor = :GetVendor)") : QString();
    if (byVendor)
        QSearch->setParam(QStringLiteral("GetVendor"), vendor);
    QSearch->setParam(QStringLiteral("GetNo"), lookup::likePrefix(Code->text().trimmed()));
    QSearch->setParam(QStringLiteral("GetType"), OrderKind);
    // The statement is this search's own, not the local one.
    lookup::TFrSearch::BtSearchClick();
}

} // namespace zelt::purchasing
