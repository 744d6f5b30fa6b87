/*
 * Tests the company data module (TDM) against a real scratch company database. The tests cover
 * connecting and reading the settings, the period and run-year checks, document numbering, tax
 * rates, saving order headers with user logging, the ledger voucher delete script, confirmation
 * questions and quantity texts. The Services fixture seeds the database through its own connection
 * and writes Server.Dat into a temporary work directory. It then opens the module's connection,
 * whose after-connect steps every test relies on. ServicesSaving adds a UserLog reader and a
 * numbered save wrapped in a transaction, and HeaderSet gives it a cached-updates order header to
 * post. Messages meant for the user are caught by the scripted modal and checked as lists of
 * texts.
 */
#include "shell/U_DM.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/SqlScript.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Modal.h"
#include "server/Procedures.h"
#include "server/SchemaBuilder.h"
#include "shell/Dm_Config.h"
#include "support/TestServer.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace zelt;
using shell::TDM;

namespace {

// Every SQL text and expected string goes through UTF-8, so the Thai texts compare exactly with
// what the database returns.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// A company database with a small seed, and the company data module
// connected to it the way start-up connects it: the database name as the
// command line gives it, the server from "Server.Dat".
class Services : public ::testing::Test {
protected:
    // The order matters. Server procedures are registered before any connection. The schema is
    // built and seeded through the seed connection before the module connects. Server.Dat must
    // exist before DMdata->open, because that open takes the server from it.
    void SetUp() override {
        server::registerServerProcedures();
        scratch = std::make_unique<test::ScratchDatabase>(QStringLiteral("DM"));
        seed = std::make_unique<data::Database>(QStringLiteral("SEED"));
        seed->setServer(scratch->server());
        seed->setDatabaseName(scratch->name());
        seed->open();
        // Builds the company schema so the seed inserts below find their tables.
        server::upgradeSchema(*seed, server::DatabaseKind::Company);
        seedCompany();

        // Holds the scratch server's text and a newline; the test for a missing Server.Dat deletes
        // it to reach the configuration's default server.
        QFile serverDat(workDir.filePath(QStringLiteral("Server.Dat")));
        ASSERT_TRUE(serverDat.open(QIODevice::WriteOnly | QIODevice::Text));
        serverDat.write(scratch->serverText().toUtf8() + "\n");
        serverDat.close();

        config = std::make_unique<shell::TDMConfig>();
        // Points the module at the temporary directory holding Server.Dat. UserId 7 and MenuId 42
        // are what ServicesSaving::log expects on every UserLog row.
        config->WorkDir = workDir.path();
        config->UserId = 7;
        config->MenuId = 42;
        dm = std::make_unique<TDM>();
        // The name is padded with spaces and lower-cased, so the connect test can check that it is
        // trimmed and its case kept.
        dm->setCommandLineDatabase(QStringLiteral("  ") + scratch->name().toLower() + QStringLiteral(" "));
        // Counts calls, so a test can check the splash is freed once however often the connection
        // reopens.
        dm->freeSplash = [this] { ++splashFreed; };
        // Opening runs the after-connect steps: the settings, the currency list and the named
        // statements the tests use.
        dm->DMdata->open();
    }
    // Releases the module first, then the configuration and the databases, while modal and workDir
    // still exist.
    void TearDown() override {
        dm.reset();
        config.reset();
        seed.reset();
        scratch.reset();
    }

    // Runs the insert on the seed connection and returns the generated identity, which later rows
    // use as a key (currency, tax and unit ids).
    int insertId(const QString& sql, const data::ParamList& params = {}) {
        seed->execute(sql, params);
        return seed->lastIdentity().toInt();
    }

    void seedCompany() {
        // A Misc row of another group, so the currency list must filter on GroupCode and not take
        // every Misc row.
        const int other = insertId(u("INSERT INTO Misc (GroupCode, Code, Description, OrderNo) "
                                     "VALUES ('CITY', 'BKK', 'Bangkok', 0)"));
        Q_UNUSED(other);
        // OrderNo sets the currency list order: THB 1, USD 2, EUR 3, whatever order the rows are
        // inserted in.
        usd = insertId(u("INSERT INTO Misc (GroupCode, Code, Description, OrderNo) "
                         "VALUES ('CURRENCY', 'USD', 'US Dollar', 2)"));
        // The main currency has a non-ASCII description, bound as a parameter, so MainCurrencyName
        // proves the round trip.
        thb = insertId(u("INSERT INTO Misc (GroupCode, Code, Description, OrderNo) "
                         "VALUES ('CURRENCY', 'THB', :Name, 1)"),
                       {{u("Name"), u("บาท")}});
        eur = insertId(u("INSERT INTO Misc (GroupCode, Code, Description, OrderNo) "
                         "VALUES ('CURRENCY', 'EUR', 'Euro', 3)"));
        // The purchase and sale rate both get the given value; the scrap and part columns are
        // fixed at 1.
        const auto rate = [&](int currency, QDate date, double purcRate) {
            seed->execute(u("INSERT INTO CurrencyEx (Currency, ExchangeDate, PurcScrap, PurcPart, PurcRate, "
                            "SaleScrap, SalePart, SaleRate) VALUES (:C, :D, 1, 1, :R, 1, 1, :R)"),
                          {{u("C"), currency}, {u("D"), date}, {u("R"), purcRate}});
        };
        rate(usd, QDate(2026, 1, 10), 35.5);
        rate(eur, QDate(2026, 1, 20), 38.25); // EUR's own latest, older than the table's latest
        // The table's latest date is now 2026-02-01, and only USD has a rate on it. The currency
        // list therefore shows 36.75 for USD and no rate for THB or EUR.
        rate(usd, QDate(2026, 2, 1), 36.75);

        // A single Config row: run year 2026 and THB as main currency. Flags Y and N read as
        // MrRefPO true and EditPricePO false, and '<' and '>' bracket unit names in quantity
        // texts.
        seed->execute(
            u("INSERT INTO Config (RunYear, MainCurrencyId, MrRefPO, EditPricePO, UnitLeft, UnitRight) "
              "VALUES (2026, :Main, 'Y', 'N', '<', '>')"),
            {{u("Main"), thb}});

        // Every numbering row starts with LastNo 0, so the first number it gives is 1; the
        // description repeats the code.
        const auto numbering = [&](const char* code, int year, const char* prefix, int length,
                                   const char* autoRun) {
            return insertId(
                u("INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, AutoRun, "
                  "DocYear) VALUES (:Code, :Code, :Prefix, 0, :Len, :Auto, :Year)"),
                {{u("Code"), u(code)},
                 {u("Prefix"), u(prefix)},
                 {u("Len"), length},
                 {u("Auto"), u(autoRun)},
                 {u("Year"), year}});
        };
        // The prefix "FP26-" has 5 characters, so length 10 leaves 5 digits and the first 2026
        // number is FP26-00001. The 2027 row gives FP27-00001 the same way.
        numbering("FRPO-P", 2026, "FP26-", 10, "Y");
        numbering("FRPO-P", 2027, "FP27-", 10, "Y");
        numbering("PO01-", 2026, "PO", 12, "N");
        // IMPORT has no row of its own. DocNoConvert maps it for 2026 to this row, so its length
        // 14 and AutoRun N come from here.
        const int shared = numbering("IMPORT-ALL", 2026, "IM", 14, "N");
        seed->execute(u("INSERT INTO DocNoConvert (Code, DocYear, DocumentNo) VALUES ('IMPORT', 2026, :D)"),
                      {{u("D"), shared}});

        vat = insertId(u("INSERT INTO Tax (Code, Description, Rate) VALUES ('V7', 'VAT', 7)"));

        // Two account years cover January to March 2026: a fiscal year from
        // April 2025 and a calendar year 2026.
        addAccountYear(
            2025, 2025, 4,
            {u("Y"), u("Y"), u("Y"), u("Y"), u("Y"), u("Y"), u("Y"), u("Y"), u("Y"), u("Y"), u("Y"), u("N")});
        // The 2026 locks by month are null, N, Y, N, Y, empty, null, then N. The older year runs
        // April 2025 to March 2026 and is locked in every month except March 2026.
        addAccountYear(2026, 2026, 1,
                       {QVariant(), u("N"), u("Y"), u("N"), u("Y"), u(""), QVariant(), u("N"), u("N"), u("N"),
                        u("N"), u("N")});

        // Product 1: Pc (smallest), Box of 12 (stock unit), Case of 24.
        pc = addUnit(1, "Pc", 1, "Y", "N");
        // Box is product 1's stock unit and Pc its smallest unit, so 29 Pc reads as 2 Box and 5
        // Pc.
        box = addUnit(1, "Box", 12, "N", "Y");
        addUnit(1, "Case", 24, "N", "N");
        // Product 2: stock unit Case of 24.
        pc2 = addUnit(2, "Pc", 1, "Y", "N");
        addUnit(2, "Case", 24, "N", "Y");
        // Product 3: no stock unit.
        pack3 = addUnit(3, "Pack", 12, "N", "N");
        addUnit(3, "Pc", 1, "Y", "N");
        // Product 4: a roll of 100 smallest units, the stock unit.
        roll4 = addUnit(4, "Roll", 100, "N", "Y");
        addUnit(4, "cm", 1, "Y", "N");
        // Product 5: no smallest unit at all.
        orphan = addUnit(5, "Set", 6, "N", "Y");
    }

    // Writes one accountperiod row with twelve monthly periods from the given start. For example,
    // a start of April 2025 gives 2025-04-01 to 2025-04-30 for period 1 and 2026-03-01 to
    // 2026-03-31 for period 12. locks needs 12 entries, and a null QVariant stores a null flag.
    void addAccountYear(int accountYear, int year, int month, const QVariantList& locks) {
        QStringList columns{u("accountyear")};
        QStringList values{u(":Y")};
        data::ParamList params{{u("Y"), accountYear}};
        QDate start(year, month, 1);
        for (int i = 1; i <= 12; ++i) {
            columns << u("Start%1").arg(i) << u("Stop%1").arg(i) << u("Lock%1").arg(i);
            values << u(":S%1").arg(i) << u(":E%1").arg(i) << u(":L%1").arg(i);
            params.set(u("S%1").arg(i), start);
            // The end is taken from the same period's start, so month lengths come out right:
            // February 2026 ends on the 28th.
            params.set(u("E%1").arg(i), start.addMonths(1).addDays(-1));
            params.set(u("L%1").arg(i), locks[i - 1]);
            start = start.addMonths(1);
        }
        // Only the column names are built into the text; every value goes as a parameter.
        seed->execute(
            u("INSERT INTO accountperiod (%1) VALUES (%2)").arg(columns.join(u(", ")), values.join(u(", "))),
            params);
    }

    // Returns the new unit's id; small and stock are the Y/N values for SmallUnitFlag and
    // StockUnitFlag.
    int addUnit(int product, const char* name, int fraction, const char* small, const char* stock) {
        return insertId(
            u("INSERT INTO ProductUnits (Product, UnitName, Fraction, SmallUnitFlag, StockUnitFlag) "
              "VALUES (:P, :N, :F, :Sm, :St)"),
            {{u("P"), product},
             {u("N"), u(name)},
             {u("F"), fraction},
             {u("Sm"), u(small)},
             {u("St"), u(stock)}});
    }

    // Reads one value through the seed connection, apart from the module's connection and anything
    // it has cached.
    QVariant scalar(const char* sql, const data::ParamList& params = {}) {
        return seed->scalar(u(sql), params);
    }

    QTemporaryDir workDir;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<data::Database> seed;
    std::unique_ptr<shell::TDMConfig> config;
    std::unique_ptr<TDM> dm;
    // Captures message boxes and questions instead of showing them, and gives back scripted
    // answers.
    ui::ScriptedModal modal;
    int splashFreed = 0;
    int usd = 0, thb = 0, eur = 0, vat = 0;
    int pc = 0, box = 0, pc2 = 0, pack3 = 0, roll4 = 0, orphan = 0;
};

// ------------------------------------------------------------- connecting

TEST_F(Services, ConnectTakesTheCommandLineNameAndReadsTheSettings) {
    EXPECT_EQ(shell::DM, dm.get());
    EXPECT_EQ(dm->DatabaseName, scratch->name().toLower()) << "trimmed, case kept";
    EXPECT_EQ(dm->DMdata->objectName(), u("DMdata"));
    EXPECT_EQ(dm->DMdata->alias(), u("DMDATA"));
    EXPECT_TRUE(dm->MrRefPO);
    EXPECT_FALSE(dm->EditPricePO);
    EXPECT_EQ(dm->MainCurrencyId, thb);
    // Found through MainCurrencyId in Misc, so the Thai description proves both the lookup and the
    // UTF-8 round trip.
    EXPECT_EQ(dm->MainCurrencyName, u("บาท"));
    EXPECT_EQ(dm->QConfig->value(u("MainCurrencyCode")).toString(), u("THB"));
    EXPECT_EQ(splashFreed, 1);
    EXPECT_EQ(dm->DialogColor, QColor(0, 0, 255));
    // These are the function ids written to UserLog; add 1 and edit 2 show up in the saving tests'
    // log.
    EXPECT_EQ((QList<int>{dm->FuncAdd, dm->FuncEdit, dm->FuncDelete, dm->FuncPrint, dm->FuncPreview}),
              (QList<int>{1, 2, 3, 5, 10}));
    // Each statement must be a child of the module with this object name; the tests that use it
    // look it up this way.
    for (const char* name : {"QConfig", "QchkPeriod", "QTax", "QMiscCurrency", "DelGL", "SpNextDocNo",
                             "SpServerTime", "SpAddLog", "QDocConvert", "QDocumentNo", "QTaxRate", "QNewId",
                             "QUnitFraction", "QStockUnitQnty", "QPostId"})
        EXPECT_NE(dm->findChild<QObject*>(u(name)), nullptr) << name;
}

TEST_F(Services, WithoutServerDatTheCompanyIsOnTheDefaultServerAsTheConfiguration) {
    // Closed first so the next open runs the whole connect again, now with no Server.Dat in the
    // work directory.
    dm->DMdata->close();
    QFile::remove(workDir.filePath(QStringLiteral("Server.Dat")));
    config->Support.defaultServer = scratch->serverText();
    dm->DMdata->open();
    // Compared through describe(): the open must land on the scratch server named by the
    // configuration's default.
    EXPECT_EQ(dm->DMdata->server().describe(), scratch->server().describe());
    EXPECT_EQ(dm->MainCurrencyName, u("บาท"));
}

TEST_F(Services, EveryConnectRunsTheAfterConnectStepsButFreesTheSplashOnce) {
    // Changed through the seed connection; the module keeps the values it read when it connected.
    seed->execute(u("UPDATE Config SET MrRefPO = 'N', EditPricePO = 'Y', MainCurrencyId = :M"),
                  {{u("M"), usd}});
    EXPECT_TRUE(dm->MrRefPO) << "settings change only at the next connect";
    dm->DMdata->close();
    dm->DMdata->open();
    EXPECT_FALSE(dm->MrRefPO);
    EXPECT_TRUE(dm->EditPricePO);
    EXPECT_EQ(dm->MainCurrencyId, usd);
    EXPECT_EQ(dm->MainCurrencyName, u("US Dollar"));
    // The connection opened twice in this test, but the splash callback ran only the first time.
    EXPECT_EQ(splashFreed, 1);
}

TEST_F(Services, CurrenciesCarryTheRatesOfTheLatestDateOfTheWholeTable) {
    // Checks the model's consistency while the rows are read; Warning mode logs problems instead
    // of aborting.
    QAbstractItemModelTester tester(dm->DMiscCurrency,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    data::Query& q = *dm->QMiscCurrency;
    ASSERT_TRUE(q.isActive()) << "opened after connect";
    QStringList codes;
    QVariantList rates;
    // Rows come in OrderNo order. THB has no rate at all, and EUR's only rate is dated 2026-01-20,
    // older than the table's latest date.
    for (q.first(); !q.eof(); q.next()) {
        codes << q.field(u("Code")).asString();
        rates << q.value(u("PurcRate"));
    }
    EXPECT_EQ(codes, (QStringList{u("THB"), u("USD"), u("EUR")}));
    EXPECT_TRUE(rates[0].isNull());
    EXPECT_DOUBLE_EQ(rates[1].toDouble(), 36.75);
    EXPECT_TRUE(rates[2].isNull()) << "EUR has no rate on the latest date of the table";
    EXPECT_EQ(dm->DMiscCurrency->rowCount(), 3);
}

// ----------------------------------------------------------- period lock

TEST_F(Services, PeriodLockFollowsTheLatestAccountYearThatCoversTheDate) {
    // The exact message expected whenever a date falls in a locked period.
    const QString locked = u("รอบบัญชีนี้ถูกผ่านรายการบัญชีไปแล้ว ไม่สามารถเพิ่มเติม หรือ แก้ไขได้");
    const struct {
        QDate date;
        bool open;
        const char* why;
    } cases[] = {
        {QDate(2026, 2, 15), true, "2026 period 2 is N; the older year's Y does not count"},
        {QDate(2026, 3, 10), false, "2026 period 3 is Y; the older year's N does not count"},
        {QDate(2026, 1, 31), true, "lock flag null"},
        {QDate(2026, 6, 15), true, "lock flag empty"},
        {QDate(2026, 5, 1), false, "first day of a locked period"},
        {QDate(2026, 5, 31), false, "last day of a locked period"},
        {QDate(2025, 6, 15), false, "only the older year covers it"},
        {QDate(2025, 3, 31), true, "before every period"},
        {QDate(2027, 1, 1), true, "after every period"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so each check sees only the messages of its own call.
        modal.clear();
        // For example, 2025-06-15 is covered only by the year that starts in April 2025; its
        // period 3 is Y, so the date is closed.
        EXPECT_EQ(dm->IsPeriodOpen(c.date), c.open) << c.why;
        if (c.open)
            EXPECT_TRUE(modal.messages().isEmpty()) << c.why;
        else
            EXPECT_EQ(modal.texts(), QStringList{locked}) << c.why;
    }
}

TEST_F(Services, RunYearAcceptsTheNextYearAndEveryEarlierOne) {
    // With RunYear 2026 the upper limit is the end of 2027 and there is no lower limit; after the
    // update the limit moves to the end of 2028.
    EXPECT_TRUE(dm->IsDateInRunYear(QDate(2027, 12, 31)));
    EXPECT_FALSE(dm->IsDateInRunYear(QDate(2028, 1, 1)));
    EXPECT_TRUE(dm->IsDateInRunYear(QDate(1990, 1, 1)));
    seed->execute(u("UPDATE Config SET RunYear = 2027"));
    // Rereads the settings without reconnecting, so the new run year applies at once.
    dm->ReopenConfig();
    EXPECT_TRUE(dm->IsDateInRunYear(QDate(2028, 12, 31)));
    EXPECT_FALSE(dm->IsDateInRunYear(QDate(2029, 1, 1)));
    EXPECT_TRUE(modal.messages().isEmpty());
}

// ----------------------------------------------------- numbers and tax rates

TEST_F(Services, DocumentLengthComesFromTheMappedRowOrTheCodesOwnRow) {
    const struct {
        const char* code;
        int length;
        bool autoRun;
        bool message;
    } cases[] = {
        {"FRPO-P", 10, true, false},
        {"IMPORT", 14, false, false}, // mapped: the shared row's length and
                                      // flag
        {"FRPO-P  ", 10, true, false},
        {"PO01-", 12, false, false},
        {"MR-S", 0, false, true},
    };
    for (const auto& c : cases) {
        modal.clear();
        // Each call also sets AutoRunDocNo, so the flag is checked right after its own call. The
        // unknown MR-S gives length 0, leaves the flag false and shows one message.
        EXPECT_EQ(dm->GetDocumentLength(u(c.code)), c.length) << c.code;
        EXPECT_EQ(dm->AutoRunDocNo, c.autoRun) << c.code;
        EXPECT_EQ(modal.messages().size(), c.message ? 1 : 0) << c.code;
    }
    // The message names the code and the run year 2026, split by a carriage return.
    EXPECT_EQ(modal.lastText(), u("ไม่พบรหัสเอกสาร MR-S\rปี 2026"));
}

TEST_F(Services, TaxRateOfAnUnknownIdIsZero) {
    EXPECT_DOUBLE_EQ(dm->GetTaxRate(vat), 7.0);
    // An unknown id gives 0 without showing a message.
    EXPECT_DOUBLE_EQ(dm->GetTaxRate(vat + 1000), 0.0);
    EXPECT_TRUE(modal.messages().isEmpty());
    EXPECT_TRUE(dm->GetServerTime().isValid());
}

// A foreign order header kept with cached updates, selected by its number
// the way the order form selects it.
class HeaderSet {
public:
    // poType is bound once, and the number is bound at each open. With cached updates, the insert
    // and modify statements run only when the updates are applied, and the modify finds the row by
    // its old ID.
    explicit HeaderSet(data::Database* db, const char* poType = "F")
        : update(db)
        , query(db) {
        query.setSql(u("SELECT * FROM FrPoHd WHERE (PoType = :PoType) AND (PoNo = :GetNo)"));
        query.setParam(u("PoType"), u(poType));
        update.setInsertSql(u("INSERT INTO FrPoHd (PoType, PoNo, PoDate, Remark) "
                              "VALUES (:PoType, :PoNo, :PoDate, :Remark)"));
        update.setModifySql(u("UPDATE FrPoHd SET PoDate = :PoDate, Remark = :Remark WHERE ID = :OLD_ID"));
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
    }
    // Reopens the header with the number bound; an empty string selects no row.
    void openNumber(const QString& no) {
        query.setParam(u("GetNo"), no);
        query.open();
    }
    // Opens an empty selection and appends a foreign header with a date and a remark; PoNo is left
    // for the numbering call to fill.
    void startNew(const QDate& date, const char* remark) {
        openNumber(QString());
        query.append();
        query.setValue(u("PoType"), u("F"));
        query.setValue(u("PoDate"), date);
        query.setValue(u("Remark"), u(remark));
    }
    data::UpdateSql update;
    data::Query query;
};

struct LogRow {
    int function;
    int document;
    QString remark;
    bool operator==(const LogRow&) const = default;
};

// Lets googletest print LogRow values when a comparison of log lists fails.
void PrintTo(const LogRow& r, std::ostream* os) {
    *os << "{" << r.function << ", " << r.document << ", " << r.remark.toStdString() << "}";
}

class ServicesSaving : public Services {
protected:
    // Reads UserLog in insertion order through the seed connection; every row must carry the
    // configured user 7 and menu 42.
    QList<LogRow> log() {
        data::Query q(seed.get());
        q.setSql(u("SELECT FunctionListId, DocumentId, Remark, UserId, MenuId FROM UserLog ORDER BY Id"));
        q.open();
        QList<LogRow> rows;
        for (; !q.eof(); q.next()) {
            EXPECT_EQ(q.field(u("UserId")).asInteger(), 7);
            EXPECT_EQ(q.field(u("MenuId")).asInteger(), 42);
            rows.push_back({q.field(u("FunctionListId")).asInteger(), q.field(u("DocumentId")).asInteger(),
                            q.field(u("Remark")).asString()});
        }
        return rows;
    }
    // Numbers and posts the header inside a transaction on the module's connection and commits it.
    // It then empties the cache with commitUpdates, so the next save starts from stored data, and
    // returns the header's id.
    int save(HeaderSet& hd, const QDate& date) {
        data::Transaction tx(*dm->DMdata);
        const int id = dm->PostWithNewDocNo(hd.query, date, u("FRPO-P"), u("PoNo"), u("getno"));
        tx.commit();
        hd.query.commitUpdates();
        return id;
    }
};

TEST_F(ServicesSaving, NewHeaderIsNumberedLoggedAndFoundAgain) {
    HeaderSet hd(dm->DMdata);
    hd.startNew(QDate(2026, 3, 5), "first");
    const int id = save(hd, QDate(2026, 3, 5));
    // The date 2026-03-05 picks the 2026 FRPO-P row, whose prefix FP26- and first number 1 padded
    // to length 10 give FP26-00001.
    EXPECT_EQ(hd.query.field(u("PoNo")).asString(), u("FP26-00001"));
    EXPECT_EQ(id, scalar("SELECT ID FROM FrPoHd WHERE PoNo = 'FP26-00001'").toInt());
    EXPECT_EQ(dm->GetNewId(), id) << "the header was the last row inserted";
    // The add is logged with function 1, document 0 and the number as the remark.
    EXPECT_EQ(log(), (QList<LogRow>{{1, 0, u("FP26-00001")}}));

    // Saved again as the form does it: read back by number, changed, saved.
    hd.openNumber(u("FP26-00001"));
    // Editing the stored header keeps its number and logs function 2 with its id.
    hd.query.edit();
    hd.query.setValue(u("Remark"), u("second"));
    EXPECT_EQ(save(hd, QDate(2026, 3, 5)), id);
    EXPECT_EQ(scalar("SELECT Remark FROM FrPoHd WHERE ID = :Id", {{u("Id"), id}}).toString(), u("second"));
    EXPECT_EQ(scalar("SELECT LastNo FROM DocumentNo WHERE Code = 'FRPO-P' AND DocYear = 2026").toInt(), 1)
        << "an edit takes no number";
    EXPECT_EQ(log(), (QList<LogRow>{{1, 0, u("FP26-00001")}, {2, id, u("FP26-00001")}}));

    HeaderSet next(dm->DMdata);
    next.startNew(QDate(2027, 1, 2), "next year");
    // Dated 2027, so the 2027 FRPO-P row numbers it, and its id comes after the first header's.
    EXPECT_GT(save(next, QDate(2027, 1, 2)), id);
    EXPECT_EQ(next.query.field(u("PoNo")).asString(), u("FP27-00001")) << "numbered in the year of its date";
    EXPECT_TRUE(modal.messages().isEmpty());
}

TEST_F(ServicesSaving, SavingAgainWithoutReadingBackKeepsOneDocumentWithOneNumber) {
    // The form keeps the saved header on screen; the user changes it and
    // saves again. The cache alone must know the header is stored, and
    // under which key.
    HeaderSet hd(dm->DMdata);
    hd.startNew(QDate(2026, 3, 5), "first");
    // Unlike save, this leaves the cached updates in place, so every later call has to work from
    // the cache's own state.
    const auto saveAsIs = [&] {
        data::Transaction tx(*dm->DMdata);
        const int id = dm->PostWithNewDocNo(hd.query, QDate(2026, 3, 5), u("FRPO-P"), u("PoNo"), u("getno"));
        tx.commit();
        return id;
    };
    const int id = saveAsIs();
    // After posting, the cached row carries the id the database assigned.
    EXPECT_EQ(hd.query.field(u("ID")).asInteger(), id);
    hd.query.edit();
    hd.query.setValue(u("Remark"), u("second"));
    EXPECT_EQ(saveAsIs(), id);
    EXPECT_EQ(saveAsIs(), id);
    // Three saves give one row and take one number.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FrPoHd").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Remark FROM FrPoHd WHERE ID = :Id", {{u("Id"), id}}).toString(), u("second"));
    EXPECT_EQ(scalar("SELECT LastNo FROM DocumentNo WHERE Code = 'FRPO-P' AND DocYear = 2026").toInt(), 1);
    EXPECT_EQ(hd.query.field(u("PoNo")).asString(), u("FP26-00001"));
}

TEST_F(ServicesSaving, GivenNumberIsStoredAndLogged) {
    HeaderSet hd(dm->DMdata);
    hd.startNew(QDate(2026, 4, 1), "typed number");
    data::Transaction tx(*dm->DMdata);
    // The given number is stored as it is, and no numbering row's LastNo moves; the sum below
    // checks this.
    const int id = dm->PostWithDocNo(hd.query, u("MANUAL-01"), u("PoNo"), u("GetNo"));
    tx.commit();
    EXPECT_EQ(id, scalar("SELECT ID FROM FrPoHd WHERE PoNo = 'MANUAL-01'").toInt());
    EXPECT_GT(id, 0);
    EXPECT_EQ(log(), (QList<LogRow>{{1, 0, u("MANUAL-01")}}));
    EXPECT_EQ(scalar("SELECT SUM(LastNo) FROM DocumentNo").toInt(), 0);
}

TEST_F(ServicesSaving, HeaderThatItsStatementCannotFindGivesMinusOne) {
    // With PoType L the statement cannot select the foreign header just inserted, so its id cannot
    // be read back.
    HeaderSet hd(dm->DMdata, "L"); // selects local orders; the new header is a foreign one
    hd.startNew(QDate(2026, 3, 5), "lost");
    data::Transaction tx(*dm->DMdata);
    EXPECT_EQ(dm->PostWithNewDocNo(hd.query, QDate(2026, 3, 5), u("FRPO-P"), u("PoNo"), u("GetNo")), -1);
    EXPECT_EQ(modal.texts(), QStringList{u("Impossible Error IvNo !!!!")});
    tx.commit();
    // The -1 and the message do not roll back the insert, so the header is still stored.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FrPoHd").toInt(), 1) << "the updates stay applied";
}

TEST_F(Services, LedgerVoucherScriptRemovesOnlyTheDocumentsVoucher) {
    // Adds one glhd voucher header for a document id and number, with two gldt lines.
    const auto voucher = [&](int docId, const char* docNo) {
        const int hd = insertId(u("INSERT INTO glhd (glfromdocid, glfromdocno) VALUES (:I, :N)"),
                                {{u("I"), docId}, {u("N"), u(docNo)}});
        for (int i = 0; i < 2; ++i)
            seed->execute(u("INSERT INTO gldt (glhd, recno) VALUES (:H, :R)"), {{u("H"), hd}, {u("R"), i}});
    };
    voucher(5, "  MR-0001");
    voucher(5, "MR-0002");
    voucher(6, "MR-0001");
    dm->DelGL->setParam(u("id"), 5);
    dm->DelGL->setParam(u("no"), u("MR-0001"));
    // Of three vouchers with six lines, only document 5's "  MR-0001" goes, with its two lines,
    // leaving 2 headers and 4 lines. The number matches despite its leading spaces, while document
    // 5's MR-0002 and document 6's MR-0001 stay.
    dm->DelGL->execute();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM glhd").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM gldt").toInt(), 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM glhd WHERE glfromdocid = 5 AND glfromdocno LIKE '%0001'").toInt(),
              0);
}

// ------------------------------------------------------------- questions

TEST_F(Services, ConfirmationIsBlueWithWhiteTextAndOnlyYesAgrees) {
    const struct {
        QMessageBox::StandardButton answer;
        bool result;
    } cases[] = {
        {QMessageBox::Yes, true},
        {QMessageBox::No, false},
        {QMessageBox::Cancel, false},   // Escape
        {QMessageBox::NoButton, false}, // the box closed
    };
    for (const auto& c : cases) {
        modal.clear();
        // The scripted answer is what the question receives; only Yes makes ConfirmMessage return
        // true.
        modal.answer(c.answer);
        EXPECT_EQ(dm->ConfirmMessage(u("บันทึกเอกสาร ?")), c.result) << c.answer;
        ASSERT_EQ(modal.messages().size(), 1);
        const ui::MessageRequest& r = modal.messages().first();
        EXPECT_EQ(r.text, u("บันทึกเอกสาร ?"));
        EXPECT_EQ(r.kind, ui::MessageKind::Question);
        EXPECT_EQ(r.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(r.background, QColor(Qt::blue));
        EXPECT_EQ(r.foreground, QColor(Qt::white));
    }
    // DialogColor is read at each question, so the change applies to the next one.
    dm->DialogColor = QColor(Qt::green);
    dm->ConfirmMessage(u("ออก ?"));
    EXPECT_EQ(modal.messages().last().background, QColor(Qt::green));
}

// ---------------------------------------------------------- quantity texts

TEST_F(Services, QuantityTexts) {
    // Part1 to Part3 pass part 1, 2 and 3 to FormatQtyPart.
    enum Kind { InUnits, Part1, Part2, Part3, StockUnit };
    const struct {
        Kind kind;
        int unit;
        double qty;
        const char* text;
    } cases[] = {
        {InUnits, box, 29, "2 <Box> 5 <Pc>"},
        {InUnits, box, -29, "- 2 <Box> 5 <Pc>"},
        {InUnits, box, 0, "0 <Box>"},
        {InUnits, box, 24, "2 <Box>"},
        {InUnits, box, 5, "5 <Pc>"},
        {InUnits, box, -5, "- 5 <Pc>"},
        {InUnits, box, 12005, "1,000 <Box> 5 <Pc>"},
        {InUnits, pc, 3.5, "3.5 <Pc>"},
        {InUnits, pc, 1234567, "1,234,567 <Pc>"},
        {InUnits, orphan, 5, "5 ERROR"},
        {InUnits, orphan, -5, "5 ERROR"},
        {Part1, box, 29, "2 Box"},
        {Part2, box, 29, " 5 Pc"},
        {Part1, box, -29, "- 2 Box"},
        {Part2, box, -29, "-  5 Pc"},
        {Part1, box, 5, ""},
        {Part2, box, 24, ""},
        {Part1, pc, 3.5, ""},
        {Part2, pc, 3.5, "3.5 Pc"},
        {Part3, box, 29, "29 IDERROR"},
        {Part1, orphan, 5, "5 ERROR"},
        {StockUnit, pc, 30, "2;1/2  Box"},
        {StockUnit, pc, 24, "2;Box"},
        {StockUnit, pc, 6, ";1/2  Box"},
        {StockUnit, pc, 8, ";2/3  Box"},
        {StockUnit, pc, 5, ";5/12  Box"}, // 12 / 5 is 2 only in whole numbers
        {StockUnit, pc, 12000, "1,000;Box"},
        {StockUnit, box, 2.5, "2;1/2  Box"},
        {StockUnit, pc, 0, ";0  Box"},
        {StockUnit, pc, -30, "- 2;1/2  Box"},
        {StockUnit, pc2, 36, "1;1/2  Case"}, // 12 left of 24
        {StockUnit, pc2, 20, ";5/6  Case"},
        {StockUnit, roll4, 0.29, ";29/100  Roll"},
        {StockUnit, pack3, 2.5, "2;1/2  Pack"}, // no stock unit: the unit given
        {StockUnit, orphan, 5, ";0"},
        {StockUnit, box + 1000, 5, ";0"},
    };
    // Worked cases: 29 Pc of product 1 is 2 Box of 12 and 5 Pc. A negative quantity puts one "- "
    // in front. 12005 Pc is 1,000 Box and 5 Pc, with thousands separators. To the stock unit, 30
    // Pc is 2 Box and 6/12, shown as 1/2.
    for (const auto& c : cases) {
        QString text;
        switch (c.kind) {
        case InUnits:
            text = dm->FormatQtyInUnits(c.unit, c.qty);
            break;
        case Part1:
        case Part2:
        case Part3:
            // Part3 passes 3, which is not a known part, and gives back the quantity with IDERROR.
            text = dm->FormatQtyPart(c.unit, int(c.kind - Part1) + 1, c.qty);
            break;
        case StockUnit:
            text = dm->FormatQtyStockUnit(c.unit, c.qty);
            break;
        }
        EXPECT_EQ(text, u(c.text)) << "kind " << c.kind << ", unit " << c.unit << ", quantity " << c.qty;
    }
}

TEST_F(Services, QuantityDecimalsFollowTheCompanySetting) {
    // OnhandDecimal 2 rounds to two places, and null brackets leave unit names bare, so 29 Pc of
    // product 1 reads "2 Box 5.00 Pc".
    seed->execute(u("UPDATE Config SET OnhandDecimal = 2, UnitLeft = NULL, UnitRight = NULL"));
    dm->ReopenConfig();
    EXPECT_EQ(dm->FormatQtyInUnits(box, 29), u("2 Box 5.00 Pc"));
    EXPECT_EQ(dm->FormatQtyInUnits(pc, 3.456), u("3.46 Pc"));
    // With 0 the quantity is not rounded: 3.456 stays 3.456.
    seed->execute(u("UPDATE Config SET OnhandDecimal = 0"));
    dm->ReopenConfig();
    EXPECT_EQ(dm->FormatQtyInUnits(pc, 3.456), u("3.456 Pc"));
}

} // namespace
