// The product search over the large demo company (100,000 products with
// three units each), search layouts 0 and 4: from the search key to the
// first screen of rows in the grid's model, against the floor the engine
// sets: the same statement with the same values prepared and run by plain Qt
// SQL and its first 100 rows (one packet of the search) read.
//
// The engine: embedded SQLite in a temporary folder, or the PostgreSQL server
// named by ZELT_BENCH_SERVER ("host:port", login zelt unless PGUSER says).

#include "BenchCompany.h"
#include "FirstScreen.h"

#include "lookup/Fr_SearchProductService.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/ui/EntryStyle.h"
#include "server/Procedures.h"
#include "server/demo/DemoData.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zelt;

namespace {

struct Env : bench::BenchCompany {
    QTemporaryDir work;
    std::unique_ptr<shell::TDMConfig> config;
    std::unique_ptr<shell::TDM> dm;
    std::unique_ptr<lookup::TFrSearchProductService> dialog;
    int layout = -1;

    Env()
        : BenchCompany(QStringLiteral("BENCHPS")) {
        server::registerServerProcedures();
        server::loadDemoCompany(*db, server::DemoOptions{.large = true});
        db->execute(QStringLiteral("ANALYZE"));
        const QString text = qEnvironmentVariable("ZELT_BENCH_SERVER").trimmed();
        QFile serverDat(work.filePath(QStringLiteral("Server.Dat")));
        if (!serverDat.open(QIODevice::WriteOnly | QIODevice::Text))
            throw std::runtime_error("cannot write Server.Dat");
        serverDat.write((text.isEmpty() ? QStringLiteral("sqlite:") + server.folder : text).toUtf8() + "\n");
        serverDat.close();
        config = std::make_unique<shell::TDMConfig>();
        config->WorkDir = work.path();
        config->ThaiLanguage = true;
        dm = std::make_unique<shell::TDM>();
        dm->setCommandLineDatabase(name);
        dm->DMdata->open();
        dialog = std::make_unique<lookup::TFrSearchProductService>();
    }
    ~Env() {
        dialog.reset();
        dm.reset();
        config.reset();
    }

    // The dialog shown on the company's layout, as a user opens it.
    lookup::TFrSearchProductService& searchOn(int searchLayout) {
        if (layout != searchLayout) {
            dialog->hide();
            db->execute(QStringLiteral("UPDATE Config SET SearchProductNo = :N"),
                        {{QStringLiteral("N"), searchLayout}});
            dm->ReopenConfig();
            layout = searchLayout;
        }
        if (!dialog->isVisible())
            dialog->show();
        return *dialog;
    }
};

// Made at the first benchmark, let go before the application ends: its
// windows and connections need Qt still running.
std::unique_ptr<Env> theEnv;

Env& env() {
    if (!theEnv)
        theEnv = std::make_unique<Env>();
    return *theEnv;
}

// The dialog's last statement with its values, prepared and run by Qt SQL on
// the same connection, its first 100 rows read.
double floorSeconds(lookup::TFrSearchProductService& dialog) {
    data::Query& q = *dialog.QSearch;
    const data::Dialect& dialect = q.database()->dialect();
    const data::ParsedSql parsed = data::parseNamedParams(q.sqlText(), dialect.paramStyle());
    QVariantList values;
    for (const QString& name : parsed.names)
        values << dialect.toDb(q.params().value(name));
    // The dialog's result is let go first: a result still being read would
    // be read to its end before the connection is handed over.
    q.close();
    QElapsedTimer t;
    t.start();
    QSqlQuery floor(q.database()->connection());
    floor.setForwardOnly(true);
    if (!floor.prepare(parsed.positional))
        throw std::runtime_error("floor prepare failed");
    for (const QVariant& v : values)
        floor.addBindValue(v);
    if (!floor.exec())
        throw std::runtime_error("floor query failed");
    const int columns = floor.record().count();
    for (int n = 0; n < 100 && floor.next(); ++n)
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(floor.value(c));
    return t.nsecsElapsed() / 1e9;
}

struct Typed {
    const char* name;
    const char* code;
    int method;
};
const Typed kTyped[] = {
    {"", "", 1},                 // every product
    {"ตลับลูกปืน", "", 1},          // a tenth of them, by a word of the name
    {"", "BRG-1000", 0},         // a few codes
    {"อุปกรณ์ไฟฟ้า รุ่น ELE", "", 0}, // a tenth, by the start of the name
};

// range(0): the layout; range(1): what is typed.
void BM_ProductSearch(benchmark::State& state) {
    lookup::TFrSearchProductService& dialog = env().searchOn(int(state.range(0)));
    const Typed& typed = kTyped[state.range(1)];
    dialog.ProductName->setText(QString::fromUtf8(typed.name));
    dialog.Code->setText(QString::fromUtf8(typed.code));
    dialog.SearchMethod->setCurrentIndex(typed.method);
    dialog.BtSearchClick(); // the statement of these inputs, for the floor
    bench::searchAgainstFloor(
        state, [&] { return floorSeconds(dialog); }, [&] { dialog.BtSearchClick(); }, *dialog.DSearch);
    state.counters["firstRows"] = dialog.QSearch->fetchedCount();
    state.SetLabel(env().engine());
}
BENCHMARK(BM_ProductSearch)
    ->ArgsProduct({{0, 4}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
