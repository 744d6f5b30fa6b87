#pragma once

#include "platform/data/Params.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zelt::purchasing {

// The statements of the order form's side dialogs: the order search, the
// order-line search, the last prices and the purchase history. Everything
// the user types is bound as a parameter.

// What the order search filters by; empty texts and dates filter nothing.
struct PoSearchFilter {
    QString number; // the start of the order number
    QString orderKind = QStringLiteral("P");
    QString vendorCode;  // exact
    QString productCode; // exact: the order is listed once per line of it
    QString workOrderNo; // contained in the work order's number
    QString subType;     // exact sub type code
    QString project;     // contained in the project's code
    QString requisition; // contained in the requisition's number
    enum class Approval { Any, NotApproved, Approved } approval = Approval::Any;
    enum class Receipt { Any, NotFullyReceived, FullyReceived } receipt = Receipt::Any;
    bool openOnly = false;  // orders not fully received
    bool seeImport = false; // the user may see orders of import vendors
    QDate poDate;           // orders of that day
    QDate shipDate;         // orders to be delivered that day
};

struct PoSearchStatement {
    QStringList sql;
    data::ParamList params;
};

// The local order headers the filter lets through, newest number first,
// with the vendor, work order, project and requisition they name.
PoSearchStatement poSearchSql(const PoSearchFilter& filter);

// The sub types of local orders (:Year, :DocCode a LIKE prefix of the
// numbering codes): those with a numbering row of the year whose code ends
// in "-" and the sub type code, by their order.
QString poSubtypeSql();

// The open orders of a vendor (:GetId) and kind (:GetType) that have at
// least one open line, oldest first.
QStringList openOrdersSql(bool seeImport);
// The open lines of an order (:Id), with the product, unit, warehouse,
// project, project item and the vendor's own code of the unit.
QStringList openLinesSql();

// The ten newest receipt lines of a product in a unit (:GPRODUCT, :GUNIT)
// on receipts that are not cancelled, newest first: of one vendor (:GVEN),
// or of any vendor with the vendor's code and name.
QString lastPriceVendorSql();
QString lastPriceAllSql();

// The receipt and cash purchase lines of a product (:getproduct) from a
// vendor (:getvendor) in any of its units, cancelled documents included;
// oldest date first, on one date the higher number first.
QString purchaseHistorySql();

} // namespace zelt::purchasing
