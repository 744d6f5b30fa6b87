#include "stress/Stress.h"

#include "platform/data/DataError.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoDocument.h"
#include "server/Procedures.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QDate>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>

namespace zelt::stress {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The masters an order is made of, taken from the company's data.
struct Masters {
    int vendor = 0;
    int currency = 0;
    int dueDays = 0;
    int department = 0;
    int tax = 0;
    int warehouse = 0;
    int product = 0;
    int unit = 0;
    int fraction = 1;
};

int firstId(data::Database& db, const QString& sql) {
    const QVariant v = db.scalar(sql);
    if (v.isNull() || v.toInt() == 0)
        throw data::DatabaseError(s("The company has no row for: ") + sql);
    return v.toInt();
}

Masters readMasters(data::Database& db) {
    Masters m;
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

// The company data module connected as start-up connects it, with the
// rights an order's save asks for, and questions answered yes.
class Session {
public:
    explicit Session(const WorkerTask& task) {
        server::registerServerProcedures();
        ui::setModalHandler(&modal);
        config.WorkDir = task.workDir;
        config.ThaiLanguage = true;
        config.UserId = 1000 + task.index;
        config.MenuId = 1;
        config.AccessRight = config.AddRight = config.ModifyRight = config.DeleteRight = true;
        config.Approve_PO = true;
        config.SaveConfirmText = s("บันทึกข้อมูล ?");
        dm.setCommandLineDatabase(task.database);
        dm.DMdata->open();
        masters = readMasters(*dm.DMdata);
    }
    ~Session() { ui::setModalHandler(nullptr); }

    std::unique_ptr<purchasing::PoDocument> document() {
        purchasing::PoKind kind;
        kind.foreign = true;
        auto doc = std::make_unique<purchasing::PoDocument>(kind, dm, config);
        doc->prepare();
        doc->newDocument();
        return doc;
    }

    // What the user was told during the last step, for a refusal's report.
    QString told() {
        const QString text = modal.texts().join(s(" | "));
        modal.clear();
        return text;
    }

    ui::ScriptedModal modal;
    shell::TDMConfig config;
    shell::TDM dm;
    Masters masters;
};

void fillOrder(Session& session, purchasing::PoDocument& doc, int lines, QRandomGenerator& random,
               const QString& tag) {
    if (doc.openNumber(QString()) != purchasing::PoNumberStep::Opened)
        throw data::DatabaseError(s("A new order could not be numbered: ") + session.told());
    const Masters& m = session.masters;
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
        dt.setValue(s("Quantity"), double(1 + random.bounded(50)));
        // Prices with satangs, so that the stored total is a sum of decimals.
        dt.setValue(s("Price"), double(random.bounded(1, 500000)) / 100.0);
        dt.setValue(s("Discount"), QString());
        dt.setValue(s("TaxCode"), m.tax);
        dt.setValue(s("TaxRate"), 0);
        dt.post();
        dt.append();
        dt.setValue(s("ProductType"), s("P"));
    }
}

QString totalText(purchasing::PoDocument& doc) {
    return QString::number(doc.QHd->field(s("Total")).asFloat(), 'f', 2);
}

bool anotherUserChanged(const data::DatabaseError& e) {
    return e.message().contains(s("another user changed the record"), Qt::CaseInsensitive);
}

// One edit of a shared order: its Reference counted up by one and its
// first line's quantity changed. False when another saver was first.
bool editOrder(Session& session, const QString& number, QRandomGenerator& random) {
    auto doc = session.document();
    if (doc->openNumber(number) != purchasing::PoNumberStep::Opened)
        throw data::DatabaseError(s("The shared order could not be opened: ") + session.told());
    data::Query& hd = *doc->QHd;
    const int counter = hd.field(s("Reference")).asString().toInt();
    hd.edit();
    hd.setValue(s("Reference"), QString::number(counter + 1));
    hd.post();
    data::Query& dt = *doc->QDt;
    dt.first();
    dt.edit();
    dt.setValue(s("Quantity"), double(1 + random.bounded(50)));
    dt.post();
    say(s("S"));
    try {
        const purchasing::PoSaveResult r = doc->save();
        if (r.outcome != purchasing::PoSaveOutcome::Saved) {
            say(s("X"));
            session.told();
            return false;
        }
    } catch (const data::DatabaseError& e) {
        if (!anotherUserChanged(e))
            throw;
        say(s("X"));
        return false;
    }
    say(s("E %1 %2").arg(number).arg(counter + 1));
    return true;
}

} // namespace

QString saveOneOrder(const WorkerTask& task, int lines) {
    Session session(task);
    QRandomGenerator random(task.seed);
    auto doc = session.document();
    fillOrder(session, *doc, lines, random, s("SHARED"));
    if (doc->save().outcome != purchasing::PoSaveOutcome::Saved)
        throw data::DatabaseError(s("The shared order was not saved: ") + session.told());
    return doc->PrintNo;
}

int runWorker(const WorkerTask& task) {
    Session session(task);
    QRandomGenerator random(task.seed);
    int done = 0;
    while (done < task.saves) {
        if (!task.sharedOrders.isEmpty()) {
            const QString& number = task.sharedOrders[int(random.bounded(quint32(task.sharedOrders.size())))];
            if (editOrder(session, number, random))
                ++done;
            continue;
        }
        auto doc = session.document();
        const int lines = 2 + int(random.bounded(4));
        fillOrder(session, *doc, lines, random, s("W%1-%2").arg(task.index).arg(task.seed));
        say(s("S"));
        const purchasing::PoSaveResult r = doc->save();
        if (r.outcome != purchasing::PoSaveOutcome::Saved) {
            std::fprintf(stderr, "stress worker %d: a save was refused: %s\n", task.index,
                         session.told().toUtf8().constData());
            return 3;
        }
        say(s("C %1 %2 %3").arg(doc->PrintNo).arg(lines).arg(totalText(*doc)));
        ++done;
    }
    return 0;
}

} // namespace zelt::stress
