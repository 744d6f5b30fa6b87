/*
 * Builds the SQL text for the purchase order side lists: the order search from a filter, the order
 * subtypes of a year, a vendor's open orders and their open lines, and the last receipt prices and
 * purchase history of a product. Only the search returns its named parameters with the text, so
 * typed values are bound and never pasted in. The other statements leave binding to the caller,
 * who must supply each named parameter (:GetId, :Id, :GVEN and the rest). Flags are read through
 * Coalesce, so a null Clear, DelFlag, Approved or VendorImport counts as 'N'.
 */
#include "purchasing/PoSideSql.h"

#include "lookup/SearchSql.h"

namespace zelt::purchasing {

namespace {

using lookup::kLikeEscape;

// Builds the condition lines of the order search, each with its parameter.
class Conditions {
public:
    // A condition with nothing to bind, such as a fixed flag test.
    void add(const QString& condition) { lines_ << condition; }
    // The condition line and its parameter are added together, so a filter left out also leaves
    // out its parameter.
    void add(const QString& condition, const QString& param, const QVariant& value) {
        lines_ << condition;
        params_.set(param, value);
    }
    // Kept in the order added; each line begins with "And", so the lines only make sense placed
    // after the Where line.
    QStringList lines_;
    data::ParamList params_;
};

} // namespace

PoSearchStatement poSearchSql(const PoSearchFilter& f) {
    // The Status column gives one text for each Clear value Y, N and P; any other value, null
    // included, gives an empty text.
    QStringList sql{
        QStringLiteral("Select H.PoNo, H.PoDate, H.ShipDate, H.Reference, H.DelFlag, V.PhoneNo, H.Total, "
                       "H.Clear,"),
        QStringLiteral("  V.Name, V.Code, H.Id, W.WorkOrderNo,"),
        QString::fromUtf8("  Case H.Clear When 'Y' Then 'รับหมด' When 'N' Then 'ยังไม่รับ' When 'P' Then "
                          "'รับบางส่วน' Else '' End As Status,"),
        QStringLiteral("  J.Code As ProjCode, J.Description As ProjName, Pr.PorqNo, H.Approved,"),
        QStringLiteral("  Coalesce(H.Printed,'N') As Printed, H.RemarkDel As DelRemark"),
        QStringLiteral("From PoHd H"),
        QStringLiteral("Inner Join Vendor V On (V.Id = H.Vendor)"),
        QStringLiteral("Left Join WorkOrderHd W On (W.Id = H.WorkOrderHd)"),
        QStringLiteral("Left Join Project J On (J.Id = H.Project)"),
        QStringLiteral("Left Join PorqHd Pr On (Pr.Id = H.PorqHd)"),
    };
    // Conditions are gathered apart from sql because a filter's join must come before the Where
    // line while its condition must come after it.
    Conditions c;
    const QString product = f.productCode.trimmed();
    if (!product.isEmpty()) {
        // One row for each line of the product.
        sql << QStringLiteral("Inner Join PoDt D On (D.PoHd = H.Id)");
        // The product is matched by code through a subquery. The PoDt join lists an order once for
        // each of its lines with that product, so an order with two such lines appears twice.
        c.add(QStringLiteral("  And (D.Product In (Select P.Id From Product P Where P.Code = :ProductCode))"),
              QStringLiteral("ProductCode"), product);
    }
    // The number is always matched as a prefix and the kind exactly. kLikeEscape follows each Like
    // parameter, to go with the patterns built by likePrefix and likeContains.
    sql << QStringLiteral("Where (H.PoNo Like :GetNo%1) And (H.PoType = :GetType)").arg(kLikeEscape);
    c.params_.set(QStringLiteral("GetNo"), lookup::likePrefix(f.number.trimmed()));
    c.params_.set(QStringLiteral("GetType"), f.orderKind);
    // An optional text filter: a blank or all-space value adds nothing. Otherwise contains binds a
    // Like pattern around the trimmed value, and without it the trimmed value must match exactly.
    const auto text = [&c](const QString& value, const QString& condition, const QString& param,
                           bool contains) {
        const QString t = value.trimmed();
        if (t.isEmpty())
            return;
        c.add(condition, param, contains ? lookup::likeContains(t) : t);
    };
    text(f.vendorCode, QStringLiteral("  And (V.Code = :VendorCode)"), QStringLiteral("VendorCode"), false);
    // Any Clear other than 'Y' passes, null included.
    if (f.openOnly)
        c.add(QStringLiteral("  And (Coalesce(H.Clear,'N') <> 'Y')"));
    text(f.requisition, QStringLiteral("  And (Pr.PorqNo Like :PrNo%1)").arg(kLikeEscape),
         QStringLiteral("PrNo"), true);
    text(f.project, QStringLiteral("  And (J.Code Like :ProjCode%1)").arg(kLikeEscape),
         QStringLiteral("ProjCode"), true);
    text(f.workOrderNo, QStringLiteral("  And (W.WorkOrderNo Like :WorkOrderNo%1)").arg(kLikeEscape),
         QStringLiteral("WorkOrderNo"), true);
    text(f.subType, QStringLiteral("  And (H.SubType = :SubType)"), QStringLiteral("SubType"), false);
    switch (f.approval) {
    // Not approved keeps orders whose Approved is null; approved needs exactly 'Y'.
    case PoSearchFilter::Approval::NotApproved:
        c.add(QStringLiteral("  And (Coalesce(H.Approved,'N') <> 'Y')"));
        break;
    case PoSearchFilter::Approval::Approved:
        c.add(QStringLiteral("  And (H.Approved = 'Y')"));
        break;
    case PoSearchFilter::Approval::Any:
        break;
    }
    switch (f.receipt) {
    case PoSearchFilter::Receipt::NotFullyReceived:
        // Narrower than openOnly: a Clear value other than Y, N or P passes openOnly but not this
        // filter.
        c.add(QStringLiteral("  And (Coalesce(H.Clear,'N') In ('N','P'))"));
        break;
    case PoSearchFilter::Receipt::FullyReceived:
        c.add(QStringLiteral("  And (H.Clear = 'Y')"));
        break;
    case PoSearchFilter::Receipt::Any:
        break;
    }
    // Orders of import vendors are hidden unless seeImport is set.
    if (!f.seeImport)
        c.add(QStringLiteral("  And (Coalesce(V.VendorImport,'N') <> 'Y')"));
    // A date box filled keeps the orders of that day; an empty one limits
    // nothing (orders without a delivery date stay listed).
    if (f.poDate.isValid())
        c.add(QStringLiteral("  And (H.PoDate >= :BeginPoDate) And (H.PoDate < :EndPoDate)"));
    if (f.shipDate.isValid())
        c.add(QStringLiteral("  And (H.ShipDate >= :BeginShipDate) And (H.ShipDate < :EndShipDate)"));
    // The date conditions were added last, so they follow all the other conditions in the text.
    sql << c.lines_;
    // Each date gives a half-open day: a day D binds D and D+1, so an order stamped at any time on
    // D matches and none from D+1 does.
    if (f.poDate.isValid()) {
        c.params_.set(QStringLiteral("BeginPoDate"), f.poDate);
        c.params_.set(QStringLiteral("EndPoDate"), f.poDate.addDays(1));
    }
    if (f.shipDate.isValid()) {
        c.params_.set(QStringLiteral("BeginShipDate"), f.shipDate);
        c.params_.set(QStringLiteral("EndShipDate"), f.shipDate.addDays(1));
    }
    // Descending number puts the newest first, and the duplicate rows of one order, from the
    // product join, sit next to each other.
    sql << QStringLiteral("Order By H.PoNo Desc");
    return {sql, c.params_};
}

// Lists the subtypes used by some document code of the year. The code must end with a dash and the
// subtype code, compared without case, and must have no other dash before that. For example,
// "PO-IMP" with subtype "IMP" passes: it is 6 long against 3, Substr from 4 gives "IMP", character
// 3 is '-', and the prefix "PO" has no dash. "PO-X-IMP" fails because its prefix "PO-X" holds a
// dash.
QString poSubtypeSql() {
    return QStringLiteral(
        "Select M.Code, M.Description From Misc M\n"
        "Where (M.GroupCode = 'SubType') And Exists (Select 1 From DocumentNo D\n"
        "  Where (D.DocYear = :Year) And (D.Code Like :DocCode ESCAPE '!')\n"
        "    And (Length(D.Code) > Length(M.Code))\n"
        "    And (Upper(Substr(D.Code, Length(D.Code) - Length(M.Code) + 1)) = Upper(M.Code))\n"
        "    And (Substr(D.Code, Length(D.Code) - Length(M.Code), 1) = '-')\n"
        "    And (Substr(D.Code, 1, Length(D.Code) - Length(M.Code) - 1) Not Like '%-%'))\n"
        "Order By M.OrderNo, M.Code");
}

// A vendor's orders that are not deleted and not fully received, of one kind, with at least one
// line not cleared. They are listed oldest first.
QStringList openOrdersSql(bool seeImport) {
    QStringList sql{
        QStringLiteral("Select H.Id, H.DelFlag, H.PoNo, H.PoDate, H.ShipDate, H.Reference, H.Total, H.Clear, "
                       "V.Code, V.Name"),
        QStringLiteral("From PoHd H Inner Join Vendor V On (H.Vendor = V.Id)"),
        QStringLiteral("Where (H.Vendor = :GetId) And (Coalesce(H.DelFlag,'N') <> 'Y') And "
                       "(Coalesce(H.Clear,'N') <> 'Y') And (H.PoType = :GetType)"),
        QStringLiteral("  And Exists (Select 1 From PoDt D Where (D.PoHd = H.Id) And "
                       "(Coalesce(D.Clear,'N') <> 'Y'))"),
    };
    // Import vendors are hidden unless seeImport is set.
    if (!seeImport)
        sql << QStringLiteral("  And (Coalesce(V.VendorImport,'N') <> 'Y')");
    sql << QStringLiteral("Order By H.PoDate, H.PoNo");
    return sql;
}

QStringList openLinesSql() {
    return {
        QStringLiteral(
            "Select D.Id, D.Product, D.TaxCode, D.TaxRate, D.ProductUnits, D.ShipDate, D.Warehouse, "
            "D.LotNo,"),
        QStringLiteral(
            "  D.Quantity, D.Received, D.BackOrder, D.Fraction, D.Price, D.Discount, D.DiscountAmt,"),
        QStringLiteral(
            "  D.ProductAmount, D.Total, D.MemoLine, D.MemoLine2, D.Project, J.Code As ProjectCode, "
            "D.Clear,"),
        QStringLiteral("  P.Id As PId, P.Code As ProductCode, P.ThaiName As ProductName, P.ProductType, "
                       "P.LotControl,"),
        QStringLiteral("  P.UseSerial, P.CheckSerialPurc, D.ProjectItemHd, X.Code As ProjectItemCode, "
                       "U.UnitName, U.BarCode,"),
        QStringLiteral("  S.PurchaseCode, S.PurchaseName, W.Code As WhCode, P.TaxCode As ProductTaxCode, "
                       "T.Rate As ProductTaxRate"),
        QStringLiteral("From PoDt D"),
        QStringLiteral("Inner Join PoHd H On (H.Id = D.PoHd)"),
        QStringLiteral("Inner Join Product P On (P.Id = D.Product)"),
        QStringLiteral("Inner Join ProductUnits U On (U.Id = D.ProductUnits)"),
        QStringLiteral(
            "Left Join PartSource S On (S.ProductUnits = D.ProductUnits) And (S.Vendor = H.Vendor)"),
        QStringLiteral("Left Join Warehouse W On (W.Id = D.Warehouse)"),
        QStringLiteral("Left Join Project J On (J.Id = D.Project)"),
        QStringLiteral("Left Join ProjectItemHd X On (X.Id = D.ProjectItemHd)"),
        QStringLiteral("Left Join Tax T On (T.Id = P.TaxCode)"),
        QStringLiteral("Where (D.PoHd = :Id) And (Coalesce(D.Clear,'N') <> 'Y')"),
        QStringLiteral("Order By D.PoRecNo, D.Id"),
    };
}

// The ten latest receipt prices of a product, in one unit, from one vendor, skipping deleted
// receipts.
QString lastPriceVendorSql() {
    return QStringLiteral(
        "Select H.MrNo, H.MrDate, D.Price From MrDt D Inner Join MrHd H On (H.Id = D.MrHd)\n"
        "Where (Coalesce(H.DelFlag,'N') <> 'Y') And (H.Vendor = :GVEN) And (D.Product = "
        ":GPRODUCT)\n"
        "  And (D.ProductUnits = :GUNIT)\n"
        "Order By H.MrDate Desc, H.MrNo Desc, D.Id Desc\n"
        "Limit 10");
}

// The same ten latest prices across all vendors, with each vendor's code and name.
QString lastPriceAllSql() {
    return QStringLiteral("Select H.MrDate, H.MrNo, V.Code, V.Name, D.Price From MrDt D\n"
                          "Inner Join MrHd H On (H.Id = D.MrHd)\n"
                          "Inner Join Vendor V On (V.Id = H.Vendor)\n"
                          "Where (Coalesce(H.DelFlag,'N') <> 'Y') And (D.Product = :GPRODUCT) And "
                          "(D.ProductUnits = :GUNIT)\n"
                          "Order By H.MrDate Desc, H.MrNo Desc, D.Id Desc\n"
                          "Limit 10");
}

// Receipt rows and PcDt rows of one vendor and product, merged. The unit join keeps only units
// that belong to the product. The Order By sorts the whole union by the first select's aliases:
// dates ascending, and within a date numbers descending.
QString purchaseHistorySql() {
    return QStringLiteral(
        "Select hd.MrNo As docno, dt.MrDate As docdate, dt.Price As price, dt.Quantity As quantity, "
        "u.UnitName As unitname\n"
        "From MrDt dt Inner Join MrHd hd On (hd.Id = dt.MrHd) And (hd.Vendor = :getvendor)\n"
        "Inner Join ProductUnits u On (u.Id = dt.ProductUnits) And (u.Product = dt.Product)\n"
        "Where dt.Product = :getproduct\n"
        "Union All\n"
        "Select hd.PcNo, dt.PcDate, dt.Price, dt.Quantity, u.UnitName\n"
        "From PcDt dt Inner Join PcHd hd On (hd.Id = dt.PcHd) And (hd.Vendor = :getvendor)\n"
        "Inner Join ProductUnits u On (u.Id = dt.ProductUnits) And (u.Product = dt.Product)\n"
        "Where dt.Product = :getproduct\n"
        "Order By docdate, docno Desc");
}

} // namespace zelt::purchasing
