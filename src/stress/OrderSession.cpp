/*
 * Runs purchase-order saves with no window. The constructor connects the company data module and
 * reads one usable row of each master into masters; a missing master fails with a DatabaseError.
 * document() gives a new foreign order from the order form's document class, and fill() numbers it
 * and writes its header and random lines from those masters. told() drains what the scripted modal
 * collected, which the constructor installs as the global modal handler and the destructor
 * removes.
 */
#include "stress/OrderSession.h"

#include "platform/data/DataError.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "purchasing/PoDocument.h"
#include "server/Procedures.h"

#include <QDate>
#include <QRandomGenerator>

namespace zelt::stress {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Answers the single value the query selects, as an int. A NULL (MIN over no rows) or a zero
// counts as a missing master and throws with the query text, so a company lacking any master stops
// the session at construction.
int firstId(data::Database& db, const QString& sql) {
    const QVariant v = db.scalar(sql);
    if (v.isNull() || v.toInt() == 0)
        throw data::DatabaseError(s("The company has no row for: ") + sql);
    return v.toInt();
}

// The vendor must be unblocked and have a currency; its currency and due days are read from that
// same row. The tax is one whose rate is 0, matching the TaxRate 0 that fill writes. The unit is a
// purchase unit of a type 'P' product without lot control, and its product and fraction come from
// that unit's row.
OrderMasters readMasters(data::Database& db) {
    OrderMasters m;
    m.vendor =
        firstId(db, s("SELECT MIN(ID) FROM FrVendor WHERE Coalesce(Blocked,'N') <> 'Y' AND Currency > 0"));
    m.currency = db.scalar(s("SELECT Currency FROM FrVendor WHERE ID = :v"), {{s("v"), m.vendor}}).toInt();
    m.dueDays =
        db.scalar(s("SELECT Coalesce(DueDays,0) FROM FrVendor WHERE ID = :v"), {{s("v"), m.vendor}}).toInt();
    m.department = firstId(db, s("SELECT MIN(ID) FROM Misc WHERE GroupCode = 'DEPARTMENT'"));
    m.tax = firstId(db, s("SELECT MIN(ID) FROM Tax WHERE Rate = 0"));
    m.warehouse = firstId(db, s("SELECT MIN(ID) FROM Warehouse WHERE flagin = 'Y'"));
    m.unit = firstId(
        db, s("SELECT MIN(U.ID) FROM ProductUnits U INNER JOIN Product P ON P.ID = U.Product "
              "WHERE U.PurcFlag = 'Y' AND P.ProductType = 'P' AND Coalesce(P.LotControl,'N') <> 'Y'"));
    m.product = db.scalar(s("SELECT Product FROM ProductUnits WHERE ID = :u"), {{s("u"), m.unit}}).toInt();
    m.fraction = db.scalar(s("SELECT Fraction FROM ProductUnits WHERE ID = :u"), {{s("u"), m.unit}}).toInt();
    return m;
}

} // namespace

// Server procedures are registered before the connection opens. User numbers start at 1000 plus
// the saver's index, so each saver logs as its own user; all rights and PO approval are on so a
// save asks for nothing the user lacks.
OrderSession::OrderSession(const QString& workDir, const QString& database, int userIndex) {
    server::registerServerProcedures();
    ui::setModalHandler(&modal);
    config.WorkDir = workDir;
    config.ThaiLanguage = true;
    config.UserId = 1000 + userIndex;
    config.MenuId = 1;
    config.AccessRight = config.AddRight = config.ModifyRight = config.DeleteRight = true;
    config.Approve_PO = true;
    config.SaveConfirmText = s("บันทึกข้อมูล ?");
    dm.setCommandLineDatabase(database);
    dm.DMdata->open();
    masters = readMasters(*dm.DMdata);
}

// Unhooks the scripted modal before it is destroyed along with the session.
OrderSession::~OrderSession() {
    ui::setModalHandler(nullptr);
}

// prepare must run before newDocument; the pair leaves the order as the form's New does.
std::unique_ptr<purchasing::PoDocument> OrderSession::document() {
    purchasing::PoKind kind;
    kind.foreign = true;
    auto doc = std::make_unique<purchasing::PoDocument>(kind, dm, config);
    doc->prepare();
    doc->newDocument();
    return doc;
}

// Joins the collected texts with " | " and clears them, so the next call shows only what came
// after.
QString OrderSession::told() {
    const QString text = modal.texts().join(s(" | "));
    modal.clear();
    return text;
}

// The numbering step must answer Opened; any other step throws with what the user was told.
void OrderSession::fill(purchasing::PoDocument& doc, int lines, QRandomGenerator& random,
                        const QString& tag) {
    if (doc.openNumber(QString()) != purchasing::PoNumberStep::Opened)
        throw data::DatabaseError(s("A new order could not be numbered: ") + told());
    const OrderMasters& m = masters;
    data::Query& hd = *doc.QHd;
    hd.edit();
    hd.setValue(s("PoDate"), QDate::currentDate());
    hd.setValue(s("ShipDate"), QDate::currentDate().addDays(30));
    hd.setValue(s("FrVendor"), m.vendor);
    hd.setValue(s("Currency"), m.currency);
    hd.setValue(s("CreditDays"), m.dueDays);
    hd.setValue(s("Department"), m.department);
    hd.setValue(s("TaxCode"), m.tax);
    hd.setValue(s("TaxRate"), 0);
    hd.setValue(s("Price_IE"), s("E"));
    hd.setValue(s("ProformaNo"), tag);
    hd.setValue(s("Reference"), s("0"));
    data::Query& dt = *doc.QDt;
    for (int i = 0; i < lines; ++i) {
        dt.last();
        dt.edit();
        dt.setValue(s("ProductType"), s("P"));
        dt.setValue(s("Product"), m.product);
        dt.setValue(s("ProductUnits"), m.unit);
        dt.setValue(s("Fraction"), m.fraction);
        dt.setValue(s("Warehouse"), m.warehouse);
        // bounded(50) gives 0 to 49, so quantities run from 1 to 50.
        dt.setValue(s("Quantity"), double(1 + random.bounded(50)));
        // Prices with satangs, so that the stored total is a sum of decimals.
        dt.setValue(s("Price"), double(random.bounded(1, 500000)) / 100.0);
        dt.setValue(s("Discount"), QString());
        dt.setValue(s("TaxCode"), m.tax);
        dt.setValue(s("TaxRate"), 0);
        dt.post();
        // Each pass fills the current last row and posts it, then appends the next row with its
        // ProductType already set, which is where the following pass starts.
        dt.append();
        dt.setValue(s("ProductType"), s("P"));
    }
}

} // namespace zelt::stress
