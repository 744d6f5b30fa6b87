// The foreign order form with a stored order of N lines (offscreen):
// - BM_RecalculateOrder: the whole order worked out again, as a change of a
//   header discount does (the lines come out as they stand), against one
//   repaint of the line grid (ratio: the user never waits longer for a total
//   than for the grid to draw); BM_RecalculateChangedLines the same when
//   every line's amounts change, as a change of the VAT basis makes them;
// - BM_OpenOrder: the order opened by its number to its painted grid,
//   against the floor the engine sets: the form's header and line
//   statements run by plain Qt SQL with every row read.
//
// The engine: embedded SQLite in a temporary folder, or the PostgreSQL server
// named by ZELT_BENCH_SERVER ("host:port", login zelt unless PGUSER says).

#include "BenchCompany.h"
#include "masters/Dm_Misc.h"
#include "masters/Dm_Product.h"
#include "masters/Dm_Service.h"
#include "masters/Dm_Vendor.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/EntryStyle.h"
#include "purchasing/Fr_FrPoTran.h"
#include "purchasing/PoDocument.h"
#include "purchasing/PoRecalc.h"
#include "server/demo/DemoData.h"
#include "stress/OrderSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace zelt;

namespace {

struct Env : bench::BenchCompany {
    QTemporaryDir workDir;
    std::unique_ptr<stress::OrderSession> session;
    std::unique_ptr<masters::TDmProduct> product;
    std::unique_ptr<masters::TDmService> service;
    std::unique_ptr<masters::TDmMisc> misc;
    std::unique_ptr<masters::TDmVendor> vendor;
    QHash<int, QString> orders; // lines -> number

    Env()
        : BenchCompany(QStringLiteral("BENCHFORM")) {
        server::loadDemoCompany(*db, {});
        const QString text = qEnvironmentVariable("ZELT_BENCH_SERVER").trimmed();
        QFile dat(QDir(workDir.path()).filePath(QStringLiteral("Server.Dat")));
        if (!dat.open(QIODevice::WriteOnly | QIODevice::Text))
            throw std::runtime_error("Server.Dat cannot be written");
        dat.write((text.isEmpty() ? QStringLiteral("sqlite:") + server.folder : text).toUtf8() + "\n");
        dat.close();
        session = std::make_unique<stress::OrderSession>(workDir.path(), name, 0);
        product = std::make_unique<masters::TDmProduct>();
        service = std::make_unique<masters::TDmService>();
        misc = std::make_unique<masters::TDmMisc>();
        vendor = std::make_unique<masters::TDmVendor>();
    }
    ~Env() {
        vendor.reset();
        misc.reset();
        service.reset();
        product.reset();
    }

    // A stored order of that many lines; its number.
    QString order(int lines) {
        if (orders.contains(lines))
            return orders.value(lines);
        QRandomGenerator random(7);
        auto doc = session->document();
        session->fill(*doc, lines, random, QStringLiteral("FORM"));
        if (doc->save().outcome != purchasing::PoSaveOutcome::Saved)
            throw std::runtime_error(session->told().toStdString());
        productPerLine(doc->HeaderId);
        orders.insert(lines, doc->PrintNo);
        return doc->PrintNo;
    }

    // Every line of the stored order gets a product and unit of its own, as
    // a real order's lines have: codes, names and bar codes differ from
    // line to line, as the statements read them and the grid draws them.
    void productPerLine(int headerId) {
        static const char* const kinds[] = {"ตลับลูกปืนเม็ดกลม", "สายพานร่องวี",    "น้ำมันเกียร์สังเคราะห์",
                                            "ซีลกันน้ำมัน",      "เฟืองขับเหล็กกล้า", "ข้อต่อสวมเร็ว"};
        data::Database& d = *db;
        data::Query lines(&d);
        lines.setSql(QStringLiteral("SELECT ID FROM FrPoDt WHERE FrPoHd = :Hd ORDER BY PoRecNo"));
        lines.setParam(QStringLiteral("Hd"), headerId);
        lines.open();
        d.startTransaction();
        for (int row = 0; row < lines.recordCount(); ++row) {
            const QString code =
                QStringLiteral("BM-%1-%2").arg(headerId).arg(row + 1, 5, 10, QLatin1Char('0'));
            const QString thaiName = QString::fromUtf8(kinds[row % 6]) +
                                     QStringLiteral(" รุ่น %1 ขนาด %2 มม.").arg(code).arg(5 + row % 95);
            d.execute(
                QStringLiteral("INSERT INTO Product (Code, ThaiName, EngName, ProductType, PriceIE, "
                               "UseSerial, LotControl, PriceByVolumn) VALUES (:c, :t, :c, 'P', 'E', 'N', "
                               "'N', 'N')"),
                {{QStringLiteral("c"), code}, {QStringLiteral("t"), thaiName}});
            const QVariant productId = d.scalar(QStringLiteral("SELECT ID FROM Product WHERE Code = :c"),
                                                {{QStringLiteral("c"), code}});
            d.execute(
                QStringLiteral("INSERT INTO ProductUnits (Product, UnitName, Fraction, BarCode, PurcFlag) "
                               "VALUES (:p, :u, 12, :b, 'Y')"),
                {{QStringLiteral("p"), productId},
                 {QStringLiteral("u"), QString::fromUtf8(row % 3 ? "กล่อง" : "ชิ้น")},
                 {QStringLiteral("b"),
                  QStringLiteral("885%1").arg(headerId * 100000 + row, 10, 10, QLatin1Char('0'))}});
            const QVariant unit = d.scalar(QStringLiteral("SELECT ID FROM ProductUnits WHERE Product = :p"),
                                           {{QStringLiteral("p"), productId}});
            d.execute(QStringLiteral("UPDATE FrPoDt SET Product = :p, ProductUnits = :u WHERE ID = :l"),
                      {{QStringLiteral("p"), productId},
                       {QStringLiteral("u"), unit},
                       {QStringLiteral("l"), lines.cell(row, 0)}});
        }
        d.commit();
    }
};

Env& env() {
    static Env e;
    return e;
}

// The form, shown offscreen and ready for a number.
std::unique_ptr<purchasing::TFrFrPoTran> openForm() {
    auto form = std::make_unique<purchasing::TFrFrPoTran>();
    form->show();
    QApplication::processEvents();
    return form;
}

void openNumber(purchasing::TFrFrPoTran& form, const QString& number) {
    form.NumberStep(number);
    if (form.Doc->IsNewDocument || form.Doc->QDt->isEmpty())
        throw std::runtime_error("the stored order was not opened");
}

// A statement of the form's, run by plain Qt SQL with its parameters as the
// form binds them and every row read; seconds.
double plainRead(data::Database& db, data::Query& q) {
    const data::ParsedSql parsed = data::parseNamedParams(q.sql().join(u'\n'));
    QElapsedTimer t;
    t.start();
    QSqlQuery plain(db.connection());
    plain.setForwardOnly(true);
    if (!plain.prepare(parsed.positional))
        throw std::runtime_error(plain.lastError().text().toStdString());
    for (int i = 0; i < parsed.names.size(); ++i)
        plain.bindValue(i, q.param(parsed.names[i]));
    if (!plain.exec())
        throw std::runtime_error(plain.lastError().text().toStdString());
    const int columns = plain.record().count();
    while (plain.next())
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(plain.value(c));
    return double(t.nsecsElapsed()) / 1e9;
}

// The stored order recalculated on the form, each time after the untimed
// step given, against a repaint of the line grid.
void recalculate(benchmark::State& state, const std::function<void(purchasing::TFrFrPoTran&)>& before) {
    Env& e = env();
    const QString number = e.order(int(state.range(0)));
    auto form = openForm();
    openNumber(*form, number);
    double calc = 0, paint = 0;
    for (auto _ : state) {
        before(*form);
        QElapsedTimer t;
        t.start();
        form->CalculateAll();
        const double secs = double(t.nsecsElapsed()) / 1e9;
        calc += secs;
        state.SetIterationTime(secs);
        t.restart();
        form->DgDt->viewport()->repaint();
        paint += double(t.nsecsElapsed()) / 1e9;
    }
    state.counters["ratio"] = calc / paint;
    state.SetLabel(e.engine());
}

void BM_RecalculateOrder(benchmark::State& state) {
    recalculate(state, [](purchasing::TFrFrPoTran&) {});
}
BENCHMARK(BM_RecalculateOrder)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same, when every line's amounts come out other than they stand (as a
// change of the VAT basis makes them on an order with VAT): each line is
// edited and posted. Untimed, every line's total is cleared first.
void BM_RecalculateChangedLines(benchmark::State& state) {
    recalculate(state, [](purchasing::TFrFrPoTran& form) {
        data::DataSet& lines = *form.Doc->QDt;
        purchasing::ControlsOff off(lines);
        for (int row = 0; row < lines.recordCount(); ++row) {
            lines.setRecNo(row);
            lines.edit();
            lines.setValue(QStringLiteral("Total"), 0);
            lines.post();
        }
    });
}
BENCHMARK(BM_RecalculateChangedLines)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenOrder(benchmark::State& state) {
    Env& e = env();
    const QString number = e.order(int(state.range(0)));
    auto form = openForm();
    double open = 0, floor = 0;
    for (auto _ : state) {
        form->AcNewExecute(); // not timed: the form as a new order leaves it
        QElapsedTimer t;
        t.start();
        openNumber(*form, number);
        form->DgDt->viewport()->repaint();
        const double secs = double(t.nsecsElapsed()) / 1e9;
        open += secs;
        state.SetIterationTime(secs);
        floor += plainRead(*e.session->dm.DMdata, *form->Doc->QHd) +
                 plainRead(*e.session->dm.DMdata, *form->Doc->QDt);
    }
    state.counters["ratio"] = open / floor;
    state.SetLabel(e.engine());
}
BENCHMARK(BM_OpenOrder)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::useEntryStyle(); // the program's look, as it sets it at its start
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
