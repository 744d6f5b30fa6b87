#pragma once

#include <QString>
#include <QStringList>

namespace zelt::data {
class Query;
class UpdateSql;
} // namespace zelt::data

namespace zelt::purchasing {

// Which order a purchase order form holds: the kind of its lines and the
// local or foreign tables. One form class serves every kind.
struct PoKind {
    QString typeCode = QStringLiteral("P"); // "P" goods, "S" services, "A" any, "M" miscellaneous
    bool foreign = false;                   // FrPoHd / FrPoDt
    bool useWeightSize = false;             // lines carry an area
    bool useProjectItem = false;            // lines carry a project item instead of a lot

    QString headerTable() const { return foreign ? QStringLiteral("FrPoHd") : QStringLiteral("PoHd"); }
    QString lineTable() const { return foreign ? QStringLiteral("FrPoDt") : QStringLiteral("PoDt"); }
    // The line column holding the header id.
    QString lineHeaderColumn() const { return headerTable(); }
    // The header column of the vendor.
    QString vendorField() const { return foreign ? QStringLiteral("FrVendor") : QStringLiteral("Vendor"); }
    // The code the print dialog gets, and for a foreign order the numbering
    // code too.
    QString printDocCode() const;
};

// The header of one order by number and kind (:GetNo, :GetType). For local
// orders, the line holding kImportVendorLine is where the form writes the
// import-vendor filter for users who may not see import vendors.
QStringList headerSelectSql(const PoKind& kind);
inline constexpr int kImportVendorLine = 11;
// The filter that hides orders of import vendors.
QString importVendorFilter();

// The lines of a header (:GetHdId), with the product, unit, warehouse, lot,
// project item and the vendor's own code of the unit (:GetVId), by line
// number.
QStringList lineSelectSql(const PoKind& kind);

// The delivery address of a local order (:GetHdId).
QStringList shipSelectSql();

// Gives the update objects their statements: every stored column of the
// header (not the names shown only), the lines, and the ship row.
void setHeaderUpdates(data::UpdateSql& update, const PoKind& kind);
void setLineUpdates(data::UpdateSql& update, const PoKind& kind);
void setShipUpdates(data::UpdateSql& update);

// The stored columns, in the order of the statements.
QStringList headerColumns(const PoKind& kind);
QStringList lineColumns(const PoKind& kind);

} // namespace zelt::purchasing
