// The simple search over 100,000 rows, of a code table and of the products:
// from the search call to the first screen of rows in the grid's model,
// against the floor the engine sets: the same statement run by plain Qt SQL
// and its first 100 rows read. For the empty product search also the memory
// its rows take after the first screen and after scrolling to the end,
// against the bytes of their values. And what the Thai dictionary order
// costs: the same statement over the same rows with and without it.
//
// The engine: embedded SQLite in a temporary folder, or the PostgreSQL server
// named by ZELT_BENCH_SERVER ("host:port", login zelt unless PGUSER says).

#include "FirstScreen.h"

#include "lookup/Fr_SimpleSearch.h"
#include "lookup/SearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/EntryStyle.h"
#include "server/Procedures.h"
#include "server/SchemaBuilder.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

using namespace zelt;

namespace {

constexpr int kRows = 100000;
const QString kGroup = QStringLiteral("BENCH");
const QString kCondition = QStringLiteral("GroupCode = 'BENCH'");

struct Env {
    QTemporaryDir dir;
    QString serverText;
    data::ServerSpec server;
    QString name = QStringLiteral("BENCHSRCH_%1").arg(QCoreApplication::applicationPid());
    std::unique_ptr<shell::TDMConfig> config;
    std::unique_ptr<shell::TDM> dm;
    std::unique_ptr<lookup::TFrSimpleSearch> dialog;
    std::unique_ptr<lookup::TFrSimpleSearch> products;

    Env() {
        const QString text = qEnvironmentVariable("ZELT_BENCH_SERVER").trimmed();
        serverText = text.isEmpty() ? QStringLiteral("sqlite:") + dir.path() : text;
        server = data::ServerSpec::fromText(serverText, dir.path());
        data::Database::dropDatabase(server, name);
        data::Database::createDatabase(server, name);
        server::registerServerProcedures();
        {
            data::Database db(QStringLiteral("SEED"));
            db.setServer(server);
            db.setDatabaseName(name);
            db.open();
            server::upgradeSchema(db, server::DatabaseKind::Company);
            db.execute(QStringLiteral("INSERT INTO Config (RunYear) VALUES (2026)"));
            data::Transaction tx(db);
            QSqlQuery q(db.connection());
            q.prepare(QStringLiteral(
                "INSERT INTO Misc (GroupCode, Code, Description, OrderNo) VALUES (?, ?, ?, ?)"));
            for (int i = 0; i < kRows; ++i) {
                q.bindValue(0, kGroup);
                q.bindValue(1, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
                q.bindValue(2, QStringLiteral("รายการทดสอบ %1 ค่าใช้จ่ายนำเข้า").arg(i, 6, 10, QLatin1Char('0')));
                q.bindValue(3, i);
                if (!q.exec())
                    throw std::runtime_error("seed failed");
            }
            q.prepare(
                QStringLiteral("INSERT INTO Product (Code, ThaiName, EngName, ProductType, PType, PGroup, "
                               "TaxCode) VALUES (?, ?, ?, 'S', 1, 2, 1)"));
            for (int i = 0; i < kRows; ++i) {
                q.bindValue(0, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
                q.bindValue(1, QStringLiteral("สินค้าทดสอบ %1").arg(i, 6, 10, QLatin1Char('0')));
                q.bindValue(2, QStringLiteral("Test product %1").arg(i));
                if (!q.exec())
                    throw std::runtime_error("seed failed");
            }
            tx.commit();
        }
        QFile serverDat(dir.filePath(QStringLiteral("Server.Dat")));
        if (!serverDat.open(QIODevice::WriteOnly | QIODevice::Text))
            throw std::runtime_error("cannot write Server.Dat");
        serverDat.write(serverText.toUtf8() + "\n");
        serverDat.close();
        config = std::make_unique<shell::TDMConfig>();
        config->WorkDir = dir.path();
        config->ThaiLanguage = true;
        dm = std::make_unique<shell::TDM>();
        dm->setCommandLineDatabase(name);
        dm->DMdata->open();

        dialog = std::make_unique<lookup::TFrSimpleSearch>();
        dialog->TableName = QStringLiteral("Misc");
        dialog->ExtraCondition = kCondition;
        dialog->show(); // builds the statement as a shown dialog does
        products = std::make_unique<lookup::TFrSimpleSearch>();
        products->TableName = QStringLiteral("Product");
        products->DescriptionField = QStringLiteral("ThaiName");
        products->show();
    }
    ~Env() {
        products.reset();
        dialog.reset();
        dm.reset();
        config.reset();
        data::Database::dropDatabase(server, name);
    }
    const char* engine() const { return server.engine == data::Engine::Sqlite ? "sqlite" : "postgres"; }
};

// Made at the first benchmark, let go before the application ends: its
// windows and connections need Qt still running.
std::unique_ptr<Env> theEnv;

Env& env() {
    if (!theEnv)
        theEnv = std::make_unique<Env>();
    return *theEnv;
}

// A search statement prepared and run by Qt SQL on a connection, at most
// `limit` rows read (all when negative); the number read goes to *rows.
double runSeconds(const QSqlDatabase& connection, QString sql, const QString& text, int limit, int* rows) {
    sql.replace(QStringLiteral(":GetCode"), QStringLiteral("?"));
    QElapsedTimer t;
    t.start();
    QSqlQuery q(connection);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(0, lookup::likeContains(text));
    if (!q.exec())
        throw std::runtime_error("floor query failed");
    int n = 0;
    for (; n != limit && q.next(); ++n) {
        benchmark::DoNotOptimize(q.value(0));
        benchmark::DoNotOptimize(q.value(1));
        benchmark::DoNotOptimize(q.value(2));
    }
    *rows = n;
    return t.nsecsElapsed() / 1e9;
}

// The floor: the dialog's statement prepared and run by Qt SQL on the same
// connection, its first 100 rows read.
double floorSeconds(lookup::TFrSimpleSearch& dialog, const QString& text) {
    // The dialog's last result is let go first: a result still being read
    // would be read to its end before the connection is handed over.
    dialog.QSearch->close();
    int rows = 0;
    return runSeconds(dialog.QSearch->database()->connection(), dialog.QSearch->sqlText(), text, 100, &rows);
}

// The search to its first screen of rows, timed against the floor.
void searchToFirstScreen(benchmark::State& state, lookup::TFrSimpleSearch& dialog, const QString& text) {
    bench::searchAgainstFloor(
        state, [&] { return floorSeconds(dialog, text); },
        [&] {
            dialog.Code->setText(text);
            dialog.BtSearchClick();
        },
        *dialog.DSearch);
    state.SetLabel(env().engine());
}

const char* const kTexts[] = {"", "ทดสอบ 01", "0042"};

void BM_SimpleSearch(benchmark::State& state) {
    lookup::TFrSimpleSearch& dialog = *env().dialog;
    searchToFirstScreen(state, dialog, QString::fromUtf8(kTexts[state.range(0)]));
    state.counters["rows"] = dialog.QSearch->recordCount();
}
BENCHMARK(BM_SimpleSearch)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

qint64 heapBytes() {
    return qint64(mallinfo2().uordblks);
}

// The empty product search; then the memory its rows hold after the first
// screen and after the grid has scrolled to the end, against the bytes of
// their values.
void BM_EmptyProductSearch(benchmark::State& state) {
    lookup::TFrSimpleSearch& dialog = *env().products;
    dialog.QSearch->close();
    const qint64 before = heapBytes();
    searchToFirstScreen(state, dialog, QString());
    const qint64 firstScreen = heapBytes() - before;
    data::DataSetModel& model = *dialog.DSearch;
    while (model.canFetchMore({}))
        model.fetchMore({});
    const qint64 end = heapBytes() - before;
    const data::Query& q = *dialog.QSearch;
    qint64 values = 0;
    for (int r = 0; r < q.fetchedCount(); ++r)
        for (int c = 0; c < q.fieldCount(); ++c) {
            const QVariant v = q.cell(r, c);
            if (!v.isNull())
                values += v.typeId() == QMetaType::QString ? v.toString().toUtf8().size() : 8;
        }
    state.counters["rows"] = q.fetchedCount();
    state.counters["firstMiB"] = firstScreen / 1048576.0;
    state.counters["endMiB"] = end / 1048576.0;
    state.counters["valueMiB"] = values / 1048576.0;
    state.counters["endPerValue"] = double(end) / double(values);
}
BENCHMARK(BM_EmptyProductSearch)->UseManualTime()->Unit(benchmark::kMillisecond);

// The dialog's statement over a table on a connection, every row read.
double readAllSeconds(const QSqlDatabase& connection, const QString& table, const QString& text, int* rows) {
    const QString sql =
        lookup::simpleSearchSql(QStringLiteral("Code"), table, kCondition, QStringLiteral("Description"))
            .join(QLatin1Char('\n'));
    return runSeconds(connection, sql, text, -1, rows);
}

// What the Thai dictionary order and the case folding of every script cost:
// the floor's statement over text in that order against the same rows in the
// engine's own order. SQLite: the same file read by a connection of plain Qt
// SQL, which has the built-in NOCASE and LIKE. PostgreSQL: a copy of the rows
// in citext columns without the Thai collation. The ratio is with / without.
struct PlainOrder {
    QString connectionName = QStringLiteral("bench-plain");
    QSqlDatabase connection;
    QString table = QStringLiteral("Misc");

    explicit PlainOrder(Env& e) {
        if (e.server.engine == data::Engine::Sqlite) {
            connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            connection.setDatabaseName(e.server.sqliteFile(e.name));
            if (!connection.open())
                throw std::runtime_error("cannot open the plain connection");
            return;
        }
        connection = e.dm->DMdata->connection();
        table = QStringLiteral("MiscPlain");
        QSqlQuery q(connection);
        q.exec(QStringLiteral("DROP TABLE IF EXISTS MiscPlain"));
        if (!q.exec(QStringLiteral("CREATE TABLE MiscPlain (Id INTEGER, GroupCode CITEXT, Code CITEXT, "
                                   "Description CITEXT, OrderNo INTEGER)")) ||
            !q.exec(QStringLiteral("INSERT INTO MiscPlain SELECT Id, GroupCode, Code, Description, OrderNo "
                                   "FROM Misc")) ||
            !q.exec(QStringLiteral("CREATE INDEX MiscPlain_Code ON MiscPlain (GroupCode, Code)")) ||
            !q.exec(QStringLiteral("ANALYZE MiscPlain")))
            throw std::runtime_error("cannot copy the rows for the plain order");
    }
};

void BM_ThaiOrderCost(benchmark::State& state) {
    Env& e = env();
    static PlainOrder plain(e);
    const QString text = QString::fromUtf8(kTexts[state.range(0)]);
    double thaiTotal = 0;
    double plainTotal = 0;
    int rows = 0;
    int plainRows = 0;
    for (auto _ : state) {
        e.dialog->QSearch->close(); // a result still being read would be read first
        const double secs = readAllSeconds(e.dm->DMdata->connection(), QStringLiteral("Misc"), text, &rows);
        thaiTotal += secs;
        state.SetIterationTime(secs);
        plainTotal += readAllSeconds(plain.connection, plain.table, text, &plainRows);
        if (rows != plainRows)
            state.SkipWithError("the two orders found different rows");
    }
    state.counters["rows"] = rows;
    state.counters["ratio"] = thaiTotal / plainTotal;
    state.SetLabel(e.engine());
}
BENCHMARK(BM_ThaiOrderCost)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::useEntryStyle(); // the program's look, as it sets it at its start
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theEnv.reset();
    return 0;
}
