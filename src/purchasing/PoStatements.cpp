/*
 * Builds the SQL the purchase order form runs for one order kind: the header, line and
 * ship-address selects, and the insert, update and delete statements of each update object. The
 * header and line column lists are shared by the selects and the update statements. Because of
 * this, each stored field comes back under the name its parameter uses. PoKind picks the local or
 * foreign tables and decides whether the local-only columns and joins are added.
 */
#include "purchasing/PoStatements.h"

#include "platform/data/UpdateSql.h"

namespace zelt::purchasing {

namespace {

// Example: names {"A","B"}, prefix "H." and separator ", " give "H.A, H.B".
QString joined(const QStringList& names, const QString& prefix, const QString& separator) {
    QStringList out;
    for (const QString& n : names)
        out << prefix + n;
    return out.join(separator);
}

// INSERT of every column but the key, UPDATE of every column by OLD_ key,
// DELETE by OLD_ key.
void setUpdates(data::UpdateSql& update, const QString& table, const QString& key,
                const QStringList& columns) {
    // Each value is a parameter named after its column, e.g. Vendor is bound from :Vendor.
    QStringList values;
    for (const QString& c : columns)
        values << QStringLiteral(":") + c;
    update.setInsertSql(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    QStringList sets;
    for (const QString& c : columns)
        sets << QStringLiteral("%1 = :%1").arg(c);
    // Example for the header: "UPDATE PoHd SET DelFlag = :DelFlag, ... WHERE ID = :OLD_ID".
    update.setModifySql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3")
                            .arg(table, sets.join(QStringLiteral(", ")), key));
    update.setDeleteSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(table, key));
}

// The header columns that both PoHd and FrPoHd store. Their order here is their order in the
// select and in the insert.
const QStringList kCommonHeader{
    QStringLiteral("DelFlag"),
    QStringLiteral("PoType"),
    QStringLiteral("PoNo"),
    QStringLiteral("PoDate"),
    QStringLiteral("PrNo"),
    QStringLiteral("PrePaid"),
    QStringLiteral("Department"),
    QStringLiteral("Project"),
    QStringLiteral("TaxCode"),
    QStringLiteral("TaxRate"),
    QStringLiteral("Price_IE"),
    QStringLiteral("ShipDate"),
    QStringLiteral("CreditDays"),
    QStringLiteral("Reference"),
    QStringLiteral("Remark"),
    QStringLiteral("NoTaxAmt"),
    QStringLiteral("TaxAmt"),
    QStringLiteral("TaxTotal"),
    QStringLiteral("TaxCal"),
    QStringLiteral("Total"),
    QStringLiteral("DiscName1"),
    QStringLiteral("DiscName2"),
    QStringLiteral("DiscName3"),
    QStringLiteral("DiscRate1"),
    QStringLiteral("DiscRate2"),
    QStringLiteral("DiscRate3"),
    QStringLiteral("DiscAmt1"),
    QStringLiteral("DiscAmt2"),
    QStringLiteral("DiscAmt3"),
    QStringLiteral("Clear"),
    QStringLiteral("LotNo"),
    QStringLiteral("Posted"),
    QStringLiteral("Imported"),
    QStringLiteral("PurcRequestNo"),
    QStringLiteral("PurcRequestDate"),
    QStringLiteral("PaidType"),
    QStringLiteral("Approved"),
    QStringLiteral("CanUseTax"),
};

// The columns only PoHd stores; they are appended after the common ones.
const QStringList kLocalHeader{
    QStringLiteral("Printed"),     QStringLiteral("Vendor"),    QStringLiteral("AttnName"),
    QStringLiteral("WorkOrderHd"), QStringLiteral("porqhd"),    QStringLiteral("SoHd"),
    QStringLiteral("SubType"),     QStringLiteral("Memoline"),  QStringLiteral("approve_name"),
    QStringLiteral("Attachfile"),  QStringLiteral("RemarkDel"), QStringLiteral("CurrencyId"),
    QStringLiteral("Rate"),        QStringLiteral("Scrap"),     QStringLiteral("Part"),
};

// The columns only FrPoHd stores, in place of the local list.
const QStringList kForeignHeader{QStringLiteral("FrVendor"), QStringLiteral("Currency"),
                                 QStringLiteral("ProformaNo")};

// The line columns of both PoDt and FrPoDt. They follow the header-id column, which lineColumns
// puts first.
const QStringList kCommonLine{
    QStringLiteral("PoRecNo"),       QStringLiteral("PoDate"),      QStringLiteral("Product"),
    QStringLiteral("TaxCode"),       QStringLiteral("TaxRate"),     QStringLiteral("ProductUnits"),
    QStringLiteral("ShipDate"),      QStringLiteral("Warehouse"),   QStringLiteral("LotNo"),
    QStringLiteral("Quantity"),      QStringLiteral("QWeightSize"), QStringLiteral("Received"),
    QStringLiteral("BackOrder"),     QStringLiteral("Fraction"),    QStringLiteral("Price"),
    QStringLiteral("Discount"),      QStringLiteral("DiscountAmt"), QStringLiteral("ProductAmount"),
    QStringLiteral("Total"),         QStringLiteral("Clear"),       QStringLiteral("MemoLine"),
    QStringLiteral("ProjectItemHd"),
};

// The columns only PoDt stores; the local select reads its requisition, work order, process and
// project codes through them.
const QStringList kLocalLine{QStringLiteral("MemoLine2"),   QStringLiteral("PoRQDt"),
                             QStringLiteral("WorkOrderHd"), QStringLiteral("ProcessId"),
                             QStringLiteral("Project"),     QStringLiteral("PrintPackageAs")};

} // namespace

// Example: a foreign kind "S" gives "FRPO-S", and a local kind "P" gives "PO-P".
QString PoKind::printDocCode() const {
    return (foreign ? QStringLiteral("FRPO-") : QStringLiteral("PO-")) + typeCode;
}

// The text starts with " And" so it can be appended to a Where clause. A vendor whose VendorImport
// is null counts as not an import vendor and stays visible.
QString importVendorFilter() {
    return QStringLiteral(" And H.Vendor In (Select V.Id From Vendor V Where V.Id = H.Vendor And "
                          "Coalesce(VendorImport,'N') <> 'Y')");
}

// The common columns always come first, so the same field lines up between local and foreign
// statements.
QStringList headerColumns(const PoKind& kind) {
    return kCommonHeader + (kind.foreign ? kForeignHeader : kLocalHeader);
}

QStringList lineColumns(const PoKind& kind) {
    // The first column is the line's link to its header. It is named like the header table: PoHd
    // locally, FrPoHd for foreign orders.
    return QStringList{kind.lineHeaderColumn()} + kCommonLine + (kind.foreign ? QStringList{} : kLocalLine);
}

QStringList headerSelectSql(const PoKind& kind) {
    // The foreign select has no slot for the import-vendor filter.
    if (kind.foreign)
        return {QStringLiteral("Select H.ID, %1")
                    .arg(joined(headerColumns(kind), QStringLiteral("H."), QStringLiteral(", "))),
                QStringLiteral("From FrPoHd H"),
                QStringLiteral("Where (H.PoNo = :GetNo) And (H.PoType = :GetType)")};
    // Eleven lines before the import-vendor filter, as the form counts them.
    return {
        QStringLiteral("Select H.ID, %1,")
            .arg(joined(headerColumns(kind), QStringLiteral("H."), QStringLiteral(", "))),
        QStringLiteral("  H.RMAppName1, H.RMAppName2,"),
        QStringLiteral("  r.porqno, r.porqdate"),
        QStringLiteral("From PoHd H"),
        QStringLiteral("Left Join PoRQHd r On (r.id = H.porqhd)"),
        QStringLiteral("Where"),
        QStringLiteral("  (H.PoNo = :GetNo)"),
        QStringLiteral("  And"),
        QStringLiteral("  (H.PoType = :GetType)"),
        QString(),
        QString(),
        QString(), // kImportVendorLine
    };
}

QStringList lineSelectSql(const PoKind& kind) {
    const QString table = kind.lineTable();
    // The last of these lines has no trailing comma. The local columns below begin with ", " to
    // continue the select list.
    QStringList sql{
        QStringLiteral("Select D.ID, %1,")
            .arg(joined(lineColumns(kind), QStringLiteral("D."), QStringLiteral(", "))),
        QStringLiteral("  D.Total - D.ProductAmount As TaxTotal,"),
        QStringLiteral(
            "  P.Code As ProductCode, P.ThaiName As ProductName, P.UseSerial, P.LotControl, P.DefaultWH,"),
        QStringLiteral("  P.ProductType, P.PriceByVolumn, U.UnitName, U.BarCode,"),
        QStringLiteral("  W.Code As WhCode, L.Code As LotCode, V.PurchaseCode, V.PurchaseName, X.Code As "
                       "ProjectItemCode"),
    };
    if (!kind.foreign)
        sql << QStringLiteral(", rh.porqno As PorqNo,")
            << QStringLiteral(
                   "  (Select O.WorkOrderNo From WorkOrderHd O Where O.Id = D.WorkOrderHd) As WorkOrderNo,")
            << QStringLiteral("  (Select M.Code From Misc M Where M.Id = D.ProcessId And M.GroupCode = "
                              "'PROCESS') As ProcessNo,")
            << QStringLiteral("  (Select J.Code From Project J Where J.Id = D.Project) As ProjectCode,")
            << QStringLiteral(
                   "  Coalesce(r.Quantity,0) - Coalesce((Select Sum(D1.Quantity * D1.Fraction) From PoDt D1")
            << QStringLiteral(
                   "     Where D1.PoRQDt = D.PoRQDt And D1.Product = D.Product),0) As PrBackOrder,")
            << QStringLiteral("  D.Quantity As QuantityOld");
    // Product and unit are inner joins, so a line whose product or unit row is missing is not
    // returned. The vendor's PurchaseCode and PurchaseName are null when that vendor has no
    // PartSource row for the unit.
    sql << QStringLiteral("From %1 D").arg(table)
        << QStringLiteral("Inner Join Product P On (P.Id = D.Product)")
        << QStringLiteral("Inner Join ProductUnits U On (U.Id = D.ProductUnits)")
        << QStringLiteral("Left Join WareHouse W On (W.Id = D.Warehouse)")
        << QStringLiteral("Left Join LotNo L On (L.Id = D.LotNo)")
        << QStringLiteral("Left Join ProjectItemHd X On (X.Id = D.ProjectItemHd)")
        << QStringLiteral("Left Join PartSource V On (V.ProductUnits = U.Id) And (V.Vendor = :GetVId)");
    // The r and rh aliases exist only in the local select, which is the only one that reads them.
    if (!kind.foreign)
        sql << QStringLiteral("Left Join PoRQDt r On (r.id = D.PoRQDt)")
            << QStringLiteral("Left Join PoRQHd rh On (rh.id = r.PoRQHd)");
    // The lines are filtered by the header-id column and sorted by line number.
    sql << QStringLiteral("Where (D.%1 = :GetHdId)").arg(kind.lineHeaderColumn())
        << QStringLiteral("Order By D.PoRecNo");
    return sql;
}

QStringList shipSelectSql() {
    return {QStringLiteral("Select PoHd, ShipAddr1, ShipAddr2, ShipAddr3, Province, ZipCode, PhoneNo, FaxNo"),
            QStringLiteral("From PoShip Where (PoHd = :GetHdId)")};
}

void setHeaderUpdates(data::UpdateSql& update, const PoKind& kind) {
    setUpdates(update, kind.headerTable(), QStringLiteral("ID"), headerColumns(kind));
}

void setLineUpdates(data::UpdateSql& update, const PoKind& kind) {
    setUpdates(update, kind.lineTable(), QStringLiteral("ID"), lineColumns(kind));
}

// The ship row is keyed by PoHd, which is also in its column list, so its insert writes the header
// id.
void setShipUpdates(data::UpdateSql& update) {
    const QStringList columns{QStringLiteral("PoHd"),      QStringLiteral("ShipAddr1"),
                              QStringLiteral("ShipAddr2"), QStringLiteral("ShipAddr3"),
                              QStringLiteral("Province"),  QStringLiteral("ZipCode"),
                              QStringLiteral("PhoneNo"),   QStringLiteral("FaxNo")};
    setUpdates(update, QStringLiteral("PoShip"), QStringLiteral("PoHd"), columns);
    update.setKeyField(QString());
}

} // namespace zelt::purchasing
