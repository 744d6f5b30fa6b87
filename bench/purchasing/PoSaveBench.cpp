// Saving a foreign purchase order of N lines through the order form's own
// save (the completeness check, the amounts, the server's number, header,
// lines and user log in one transaction), against the floor the engine sets:
// the same header and line rows, as that save stored them, written again by
// plain prepared INSERTs in one transaction.
//
// The engine: embedded SQLite in a temporary folder, or the PostgreSQL server
// named by ZELT_BENCH_SERVER ("host:port", login zelt unless PGUSER says).

#include "BenchCompany.h"
#include "platform/data/Query.h"
#include "purchasing/PoDocument.h"
#include "purchasing/PoStatements.h"
#include "server/demo/DemoData.h"
#include "stress/OrderSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace zelt;

namespace {

struct Env : bench::BenchCompany {
    QTemporaryDir workDir;
    std::unique_ptr<stress::OrderSession> session;

    Env()
        : BenchCompany(QStringLiteral("BENCHPO")) {
        server::loadDemoCompany(*db, {});
        const QString text = qEnvironmentVariable("ZELT_BENCH_SERVER").trimmed();
        QFile dat(QDir(workDir.path()).filePath(QStringLiteral("Server.Dat")));
        if (!dat.open(QIODevice::WriteOnly | QIODevice::Text))
            throw std::runtime_error("Server.Dat cannot be written");
        dat.write((text.isEmpty() ? QStringLiteral("sqlite:") + server.folder : text).toUtf8() + "\n");
        dat.close();
        session = std::make_unique<stress::OrderSession>(workDir.path(), name, 0);
    }
};

Env& env() {
    static Env e;
    return e;
}

// The rows of one stored order, read back, written again under another
// number by plain prepared statements in one transaction; seconds.
double floorSeconds(data::Database& db, int headerId, int copy) {
    purchasing::PoKind kind;
    kind.foreign = true;
    const QStringList hd = purchasing::headerColumns(kind);
    const QStringList dt = purchasing::lineColumns(kind);
    data::Query h(&db);
    h.setSql(QStringLiteral("SELECT %1 FROM FrPoHd WHERE ID = :Id").arg(hd.join(QStringLiteral(", "))));
    h.setParam(QStringLiteral("Id"), headerId);
    h.open();
    data::Query d(&db);
    d.setSql(QStringLiteral("SELECT %1 FROM FrPoDt WHERE FrPoHd = :Id").arg(dt.join(QStringLiteral(", "))));
    d.setParam(QStringLiteral("Id"), headerId);
    d.open();
    QVector<QVariantList> lines;
    for (d.first(); !d.eof(); d.next()) {
        QVariantList v;
        for (const QString& c : dt)
            v << d.value(c);
        lines << v;
    }
    const auto marks = [](int n) {
        QStringList m;
        for (int i = 0; i < n; ++i)
            m << QStringLiteral("?");
        return m.join(QStringLiteral(", "));
    };

    QElapsedTimer t;
    t.start();
    data::Transaction tx(db);
    QSqlQuery qh(db.connection());
    qh.prepare(QStringLiteral("INSERT INTO FrPoHd (%1) VALUES (%2)")
                   .arg(hd.join(QStringLiteral(", ")), marks(int(hd.size()))));
    for (int i = 0; i < hd.size(); ++i)
        qh.bindValue(i, hd[i].compare(QStringLiteral("PoNo"), Qt::CaseInsensitive) == 0
                            ? QVariant(QStringLiteral("FLOOR-%1").arg(copy))
                            : h.value(hd[i]));
    if (!qh.exec())
        throw std::runtime_error(qh.lastError().text().toStdString());
    const QVariant newId = db.lastIdentity();
    QSqlQuery ql(db.connection());
    ql.prepare(QStringLiteral("INSERT INTO FrPoDt (%1) VALUES (%2)")
                   .arg(dt.join(QStringLiteral(", ")), marks(int(dt.size()))));
    for (QVariantList v : lines) {
        v[0] = newId; // the header column comes first
        for (int i = 0; i < v.size(); ++i)
            ql.bindValue(i, v[i]);
        if (!ql.exec())
            throw std::runtime_error(ql.lastError().text().toStdString());
    }
    tx.commit();
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_SaveOrder(benchmark::State& state) {
    Env& e = env();
    const int lines = int(state.range(0));
    QRandomGenerator random(42);
    double saveTotal = 0;
    double floorTotal = 0;
    static int copy = 0; // across the runs of every size: each floor copy has a number of its own
    for (auto _ : state) {
        // The order as the user typed it (not timed).
        auto doc = e.session->document();
        e.session->fill(*doc, lines, random, QStringLiteral("BENCH"));
        QElapsedTimer t;
        t.start();
        if (doc->save().outcome != purchasing::PoSaveOutcome::Saved)
            throw std::runtime_error(e.session->told().toStdString());
        const double secs = double(t.nsecsElapsed()) / 1e9;
        saveTotal += secs;
        state.SetIterationTime(secs);
        floorTotal += floorSeconds(*e.db, doc->HeaderId, ++copy);
    }
    state.counters["ratio"] = saveTotal / floorTotal;
    state.SetLabel(e.engine());
}
BENCHMARK(BM_SaveOrder)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
