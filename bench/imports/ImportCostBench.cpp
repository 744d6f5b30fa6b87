// The cost sheet of a lot of 10,000 import lines (500 products, four
// documents at their own rates, a few duty classes each, 20 expense bills):
// from the lot to the filled table, against the floor the engine sets: one
// aggregate statement over the same lines through plain Qt SQL (per product
// the quantity, the foreign amount and its baht value), every row read.
//
// The engine: embedded SQLite in a temporary folder, or the PostgreSQL server
// named by ZELT_BENCH_SERVER ("host:port", login zelt unless PGUSER says).

#include "BenchCompany.h"
#include "imports/ImportCost.h"
#include "platform/data/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace zelt;

namespace {

// Seeds a company database once, through the static Env that env() builds on first use, with 500
// products, two import lots and 40 expense bills. It then times computeImportCost on the lot kept
// in lotId against floorSeconds, an aggregate query over that same lot's lines. Each round runs
// the floor first and then the sheet, and only the sheet's time goes to SetIterationTime. After
// the rounds, the sheet's row count is checked against the floor's, and the ratio of the two
// totals goes to the counters.
constexpr int kLines = 10000;
constexpr int kProducts = 500;
constexpr int kDocuments = 4;
constexpr int kDutyClasses = 3;
constexpr int kBills = 20;

struct Env : bench::BenchCompany {
    // The BENCH lot's ID, set by seed; both the floor and the sheet read only this lot.
    int lotId = 0;

    Env()
        : BenchCompany(QStringLiteral("BENCHIMP")) {
        seed();
    }

    // Answers lastIdentity() read right after the statement, so nothing else may be inserted
    // between the two calls.
    int insert(const QString& sql, const data::ParamList& params) {
        db->execute(sql, params);
        return db->lastIdentity().toInt();
    }

    // Another lot with a shipment of its own, so that what is read of one
    // lot is not the whole table.
    void seed() {
        data::Transaction tx(*db);
        const int currency =
            insert(QStringLiteral(
                       "INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CURRENCY', 'USD', 'USD')"),
                   {});
        QVector<int> products;
        for (int i = 0; i < kProducts; ++i)
            products << insert(QStringLiteral("INSERT INTO Product (Code, ThaiName) VALUES (:c, :n)"),
                               {{QStringLiteral("c"), QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))},
                                {QStringLiteral("n"), QStringLiteral("สินค้านำเข้า %1").arg(i)}});
        // The other lot is seeded first with half the lines (5,000), so the bench lot's rows
        // follow it in each table.
        const int other = addLot(QStringLiteral("OTHER"), currency, products, kLines / 2);
        lotId = addLot(QStringLiteral("BENCH"), currency, products, kLines);
        QSqlQuery q(db->connection());
        q.prepare(
            QStringLiteral("INSERT INTO MrHd (MrType, MrNo, Vendor, ImportLotNo, Total, TaxTotal, Rate, "
                           "DelFlag) VALUES ('S', ?, 1, ?, ?, ?, ?, 'N')"));
        // Even i goes to the bench lot and odd i to the other, 20 bills each. Every fifth bill (i
        // = 0, 5, 10, ...) has rate 35.5 and the rest 1.0; i = 5, for example, goes to the other
        // lot at 35.5.
        for (int i = 0; i < 2 * kBills; ++i) {
            q.bindValue(0, QStringLiteral("B%1").arg(i));
            q.bindValue(1, i % 2 ? other : lotId);
            q.bindValue(2, 10700.0 + i);
            q.bindValue(3, 700.0);
            q.bindValue(4, i % 5 ? 1.0 : 35.5);
            if (!q.exec())
                throw std::runtime_error("seeding the bills failed");
        }
        tx.commit();
    }

    // Inserts the lot, its four documents with three duty rows each, and their lines; answers the
    // lot's ID.
    int addLot(const QString& code, int currency, const QVector<int>& products, int lines) {
        const int lot = insert(QStringLiteral("INSERT INTO ImportLotNo (Code, Description) VALUES (:c, :c)"),
                               {{QStringLiteral("c"), code}});
        QSqlQuery q(db->connection());
        q.prepare(
            QStringLiteral("INSERT INTO ImDt (ImHd, Product, Warehouse, ImDuty, Quantity, Fraction, Total) "
                           "VALUES (?, ?, 1, ?, ?, ?, ?)"));
        for (int d = 0; d < kDocuments; ++d) {
            // Each document has its own rate: d = 3 gives 34.25 + 3 × 0.37 = 35.36.
            const int doc =
                insert(QStringLiteral("INSERT INTO ImHd (ImNo, ImportLotNo, Currency, ExchangeRate, DelFlag) "
                                      "VALUES (:no, :lot, :cur, :rate, 'N')"),
                       {{QStringLiteral("no"), code + QString::number(d)},
                        {QStringLiteral("lot"), lot},
                        {QStringLiteral("cur"), currency},
                        {QStringLiteral("rate"), 34.25 + d * 0.37}});
            QVector<int> duties;
            for (int y = 0; y < kDutyClasses; ++y)
                duties << insert(
                    QStringLiteral("INSERT INTO ImDuty (ImHd, DutyNo, Total) VALUES (:doc, :no, :total)"),
                    {{QStringLiteral("doc"), doc},
                     {QStringLiteral("no"), y + 1},
                     {QStringLiteral("total"), 125000.0 + 1000 * y}});
            // Document d takes lines d, d+4, d+8, ..., so 10,000 lines split into 2,500 per
            // document. Line i uses product i mod 500 and duty class i mod 3 of its own document.
            for (int i = d; i < lines; i += kDocuments) {
                q.bindValue(0, doc);
                q.bindValue(1, products[i % products.size()]);
                q.bindValue(2, duties[i % kDutyClasses]);
                q.bindValue(3, 1.0 + i % 13);
                // Fraction is 12 when i is a multiple of 7, otherwise 1.
                q.bindValue(4, i % 7 ? 1 : 12);
                q.bindValue(5, 10.25 * (1 + i % 29));
                if (!q.exec())
                    throw std::runtime_error("seeding the lines failed");
            }
        }
        return lot;
    }
};

// Built on the first call only, so the seeding runs once per process; the base class drops the
// database when the static is destroyed at exit.
Env& env() {
    static Env e;
    return e;
}

// The floor: one aggregate statement over the lot's lines, every row read.
double floorSeconds(Env& e, int* rows) {
    QElapsedTimer t;
    t.start();
    QSqlQuery q(e.db->connection());
    // Forward-only, so the rows are read once in order, as the loop below needs.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT D.Product, SUM(D.Quantity), SUM(D.Total), SUM(D.Total * H.ExchangeRate) "
                             "FROM ImDt D INNER JOIN ImHd H ON H.ID = D.ImHd WHERE H.ImportLotNo = ? "
                             "GROUP BY D.Product"));
    q.bindValue(0, e.lotId);
    if (!q.exec())
        throw std::runtime_error("floor query failed");
    int n = 0;
    // Counts the rows while reading all four columns, so the floor pays for fetching each value.
    for (; q.next(); ++n)
        for (int c = 0; c < 4; ++c)
            benchmark::DoNotOptimize(q.value(c));
    *rows = n;
    return t.nsecsElapsed() / 1e9;
}

void BM_ImportCost(benchmark::State& state) {
    Env& e = env();
    double floorTotal = 0;
    double costTotal = 0;
    int floorRows = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        // The floor runs each round outside the timed part; its time feeds only the ratio.
        floorTotal += floorSeconds(e, &floorRows);
        QElapsedTimer t;
        t.start();
        const imports::ImportCostSheet sheet = imports::computeImportCost(*e.db, e.lotId);
        const double secs = t.nsecsElapsed() / 1e9;
        rows = sheet.rows.size();
        costTotal += secs;
        state.SetIterationTime(secs);
    }
    // Only the last round's counts are compared: one sheet row per product of the lot is expected.
    if (rows != std::size_t(floorRows))
        state.SkipWithError("the sheet and the floor found different products");
    state.counters["rows"] = double(rows);
    // Above 1 when the sheet takes longer than the floor over the same rounds.
    state.counters["ratio"] = costTotal / floorTotal;
    state.SetLabel(e.engine());
}
BENCHMARK(BM_ImportCost)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
