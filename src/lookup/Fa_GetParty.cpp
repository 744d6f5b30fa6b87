/*
 * Backs the party frames. Each constructor builds a master query keyed by the :GetId parameter,
 * sets up the code lookup over its table and sets a caption in the user's language. Leaving a
 * frame runs readParty, which closes the query and reopens it for the stored id, so after
 * FrameExit the form reads the chosen party's columns from that query. Vendors and customers start
 * with a not-blocked filter on the lookup, and salesmen start with one on Status. The local vendor
 * also adds or drops an import condition each time the frame is entered.
 */
#include "lookup/Fa_GetParty.h"

#include "masters/MasterQuery.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"
#include "shell/Dm_Config.h"

#include <QLabel>
#include <QToolButton>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Null means "not set": a vendor or customer whose flag was never set is
// not blocked.
const char* const kNotBlocked = "(Coalesce(Blocked,'N') <> 'Y')";
// The import flag follows the same null rule: a vendor never marked as import counts as not
// import.
const char* const kNotImport = "(Coalesce(VendorImport,'N') <> 'Y')";

// Reads the party's row by the id the frame stores; false when there is
// none (no code, or the row is gone).
bool readParty(data::Query& query, const QVariant& id) {
    // The query is closed first, so it never keeps an earlier party's row when the id is empty or
    // the new read finds nothing.
    query.close();
    if (id.isNull())
        return false;
    // The id is bound to :GetId, the only parameter of each party statement here.
    query.setParam(QStringLiteral("GetId"), id);
    return masters::openFound(query);
}

} // namespace

// ------------------------------------------------------------ foreign vendor

TFaGetFrVendor::TFaGetFrVendor(QWidget* parent)
    : TFaLookupFrame(parent)
    , QVendor(masters::makeMasterQuery("QVendor",
                                       "Select F.Id, F.Code, F.Name, F.Currency, F.DueDays, F.OpenAccount,\n"
                                       "  F.CreditLimit, G.TaxCode, T.Rate TaxRate\n"
                                       "From FrVendor F\n"
                                       "Left Join VendorGroup G On (G.Id = F.VendorGroup)\n"
                                       "Left Join Tax T On (T.Id = G.TaxCode)\n"
                                       "Where (F.Id = :GetId)",
                                       this)) {
    setObjectName(QStringLiteral("FaGetFrVendor"));
    setupLookup("Vendor", QStringLiteral("FrVendor"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Name"));
    // setupLookup creates the editor, and this public member exposes it to the forms.
    Vendor = lookup();
    setCaption(english() ? QStringLiteral("Vendor") : s("เจ้าหนี้"));
}

void TFaGetFrVendor::FrameExit() {
    readParty(*QVendor, id());
}

// -------------------------------------------------------------- local vendor

TFaGetVendor::TFaGetVendor(QWidget* parent)
    : TFaLookupFrame(parent)
    , QVendor(masters::makeMasterQuery(
          "QVendor",
          "Select V.Id, V.Code, V.Name, V.Blocked, V.HeadCode, V.Customer, V.TaxNumber, V.TaxCode,\n"
          "  V.DueDays, V.OpenAccount, V.CreditLimit, V.DirectVendor, T.Rate TaxRate,\n"
          "  V.Address1, V.Address2, V.Address3, V.ZipCode, V.Province\n"
          "From Vendor V\n"
          "Left Join Tax T On (T.Id = V.TaxCode)\n"
          "Where (V.Id = :GetId)",
          this)) {
    setObjectName(QStringLiteral("FaGetVendor"));
    setupLookup("Vendor", QStringLiteral("Vendor"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Name"));
    Vendor = lookup();
    Vendor->setFilter(QString::fromLatin1(kNotBlocked));
    setCaption(english() ? QStringLiteral("Vendor") : s("รหัสผู้ขาย"));
}

void TFaGetVendor::FrameEnter() {
    // Import vendors stay hidden from users without the right to see
    // imports, typed codes included; the rest of the filter stays the form's.
    const QString notImport = QString::fromLatin1(kNotImport);
    // The import condition is stripped first, so repeated entries never add it twice. Example:
    // after an earlier entry the filter is "(Coalesce(Blocked,'N') <> 'Y') And
    // (Coalesce(VendorImport,'N') <> 'Y')". Removing the joined form before the bare one leaves
    // "(Coalesce(Blocked,'N') <> 'Y')" with no trailing And.
    QString base = Vendor->filter();
    base.remove(QStringLiteral(" And ") + notImport).remove(notImport);
    base = base.trimmed();
    // When DMConfig is null, the import condition is applied as for a user without the right.
    if (shell::DMConfig && shell::DMConfig->UserSeeImport)
        Vendor->setFilter(base);
    else
        Vendor->setFilter(base.isEmpty() ? notImport : QStringLiteral("%1 And %2").arg(base, notImport));
}

QString TFaGetVendor::refusedText(const QString& code) {
    // A vendor that exists but is blocked is told so.
    data::Query probe(QVendor->database());
    // A separate query on the same database, so the row the form reads from QVendor is left
    // untouched.
    probe.sql() << QStringLiteral("Select Blocked From Vendor Where (Code = :GetCode)");
    masters::bindTyped(probe, QStringLiteral("GetCode"), code);
    if (masters::openFound(probe) && probe.field(QStringLiteral("Blocked")).asString() == QStringLiteral("Y"))
        return s("ระงับการใช้งาน");
    // When no vendor has the code, or the vendor is not blocked, the base frame's text is used.
    return TFaLookupFrame::refusedText(code);
}

void TFaGetVendor::FrameExit() {
    // With no stored id or no row there is nothing to check, and QVendor stays closed.
    if (!readParty(*QVendor, id()))
        return;
    // Blocked since it was chosen (the form was open meanwhile).
    if (!Vendor->filter().isEmpty() &&
        QVendor->field(QStringLiteral("Blocked")).asString() == QStringLiteral("Y")) {
        // The query is closed before refusing, so the form cannot read the refused vendor's
        // columns.
        QVendor->close();
        refuseCode(s("ระงับการใช้งาน"));
    }
}

// ------------------------------------------------------------------ customer

TFaGetCustomer::TFaGetCustomer(QWidget* parent)
    : TFaLookupFrame(parent)
    , QCustomer(
          masters::makeMasterQuery("QCustomer",
                                   "Select C.*, S.Code SalesmanCode, S.Name SalesmanName, T.Rate TaxRate\n"
                                   "From Customer C\n"
                                   "Left Join Salesman S On (S.Id = C.Salesman)\n"
                                   "Left Join Tax T On (T.Id = C.TaxCode)\n"
                                   "Where (C.Id = :GetId)",
                                   this)) {
    setObjectName(QStringLiteral("FaGetCustomer"));
    // The description column follows the language: NameEng for an English-speaking user, Name
    // otherwise.
    setupLookup("Customer", QStringLiteral("Customer"), QStringLiteral("Id"), QStringLiteral("Code"),
                english() ? QStringLiteral("NameEng") : QStringLiteral("Name"));
    Customer = lookup();
    Customer->setFilter(QString::fromLatin1(kNotBlocked));
    setCaption(english() ? QStringLiteral("Customer") : s("รหัสลูกค้า"));
}

void TFaGetCustomer::FrameEnter() {
    // This is set again on each entry, so the description column matches english() at that moment.
    Customer->setDescriptionField(english() ? QStringLiteral("NameEng") : QStringLiteral("Name"));
}

void TFaGetCustomer::FrameExit() {
    if (!readParty(*QCustomer, id()))
        return;
    // A form that emptied the filter takes blocked customers only to show
    // them; one typed or left with is still refused.
    if (Customer->filter().isEmpty() &&
        QCustomer->field(QStringLiteral("Blocked")).asString() == QStringLiteral("Y")) {
        // Closed before refusing, as for the vendor.
        QCustomer->close();
        refuseCode(s("รหัสลูกค้าถูกระงับการใช้งาน !"));
    }
}

// ------------------------------------------------------------------ salesman

TFaGetSalesman::TFaGetSalesman(QWidget* parent)
    : TFaLookupFrame(parent)
    , QSalesman(masters::makeMasterQuery(
          "QSalesman", "Select Id, Code, Name, Surname, Status From Salesman Where (Id = :GetId)", this)) {
    setObjectName(QStringLiteral("FaGetSalesman"));
    setupLookup("Salesman", QStringLiteral("Salesman"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Name"));
    Salesman = lookup();
    // Only salesmen whose Status is 'Y' are taken while this filter stands.
    Salesman->setFilter(QStringLiteral("Status='Y'"));
    setCaption(english() ? QStringLiteral("Salesman") : s("รหัสพนักงานขาย"));
    setRequired(true);
}

void TFaGetSalesman::FrameExit() {
    if (!readParty(*QSalesman, id()))
        return;
    // The Status 'N' check runs only when a form has emptied the filter. With the constructor's
    // filter in place it is skipped.
    if (Salesman->filter().isEmpty() &&
        QSalesman->field(QStringLiteral("Status")).asString() == QStringLiteral("N")) {
        // Closed before refusing, so no refused salesman's row stays readable.
        QSalesman->close();
        refuseCode(s("พนักงานขาย ถูกระงับไปแล้ว  !"));
    }
}

} // namespace zelt::lookup
