// A document of 1,000 lines (Thai and English product names, amounts with
// their mask, bordered cells, a total and "page n of m") from its data to a
// PDF file, against the floor plain Qt painting sets: the same texts drawn
// at the same places into a PDF file, one drawText each. Also the report's
// pages per second.

#include "platform/data/MemoryTable.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zelt;

namespace {

// Each of these rows becomes one detail band of the Lines dataset, so this count sets the
// document's length.
constexpr int kLines = 1000;

// The detail cells' widths (12+88+25+30+35) add up to 190, the width of the page header and footer
// texts. Field names here must match the columns that lines() adds to QDt. [DocNo] is filled by
// setVariable, and [TotalPages] needs every page laid out before any footer can be written.
const QString kReport = QStringLiteral(R"(<report version="1" title="Bench order">
<page size="A4" font="Loma" fontSize="9"/>
<band kind="pageHeader" height="10">
  <text width="190" height="8" size="14" bold="true" align="center">บริษัท เซลท์ อิมพอร์ต จำกัด</text>
</band>
<band kind="masterData" name="Header" height="8">
  <text width="120" height="6">Order No. [DocNo]</text>
</band>
<band kind="header" for="Lines" height="6">
  <text width="12" height="6" border="all">No.</text>
  <text x="12" width="88" height="6" border="all">รายการ</text>
  <text x="100" width="25" height="6" border="all" align="right">Quantity</text>
  <text x="125" width="30" height="6" border="all" align="right">Price</text>
  <text x="155" width="35" height="6" border="all" align="right">Amount</text>
</band>
<band kind="detailData" name="Lines" dataset="QDt" master="Header" height="6">
  <text width="12" height="6" border="all">[Line]</text>
  <text x="12" width="88" height="6" border="all">[QDt.Product]</text>
  <text x="100" width="25" height="6" border="all" align="right" format="#,##0.##">[QDt.Qty]</text>
  <text x="125" width="30" height="6" border="all" align="right" format="#,##0.00">[QDt.Price]</text>
  <text x="155" width="35" height="6" border="all" align="right" format="#,##0.00">[QDt.Qty * QDt.Price]</text>
</band>
<band kind="footer" for="Lines" height="8">
  <text x="100" width="90" height="6" align="right">Total [FormatFloat('#,##0.00', SUM(QDt.Qty * QDt.Price))]</text>
</band>
<band kind="pageFooter" height="6">
  <text width="190" height="6" align="center">Page [Page] of [TotalPages]</text>
</band>
</report>)");

// Builds the QDt rows in memory. The product text follows i: i=3 gives the SARA AM oil text, i=1
// the bearing text, and i=0 or i=2 the English seal text. Qty cycles through 1 to 17 and Price
// through 12.5 to 500; for i=20, Qty is 4 and Price is 262.5.
std::unique_ptr<data::MemoryTable> lines() {
    auto t = std::make_unique<data::MemoryTable>(QStringLiteral("QDt"));
    t->addField(QStringLiteral("Product"), data::ValueKind::Text);
    t->addField(QStringLiteral("Qty"), data::ValueKind::Float);
    t->addField(QStringLiteral("Price"), data::ValueKind::Float);
    t->open();
    for (int i = 0; i < kLines; ++i) {
        t->append();
        // A quarter of the lines with SARA AM, which the PDF draws its own way.
        const QString product = i % 4 == 3 ? QStringLiteral("น้ำมันเกียร์ ISO VG %1").arg(i)
                                : i % 2 == 1 ? QStringLiteral("ตลับลูกปืนเม็ดกลม ขนาด %1 มม.").arg(i)
                                             : QStringLiteral("Shaft seal type %1").arg(i);
        t->setValue(QStringLiteral("Product"), product);
        t->setValue(QStringLiteral("Qty"), 1 + i % 17);
        t->setValue(QStringLiteral("Price"), 12.5 * (1 + i % 40));
        t->post();
    }
    // Returns the table at its first record rather than at the last one appended.
    t->first();
    return t;
}

// The floor: the report's texts, at their places, by plain QPainter calls.
void plainPdf(const report::PreparedReport& pages, const QString& path) {
    QPdfWriter writer(path);
    // The item rectangles are in millimetres, so k is 1200/25.4, about 47.24 dots per millimetre.
    // With zero margins they are placed from the page's corner.
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter p(&writer);
    const double k = writer.resolution() / 25.4;
    for (int i = 0; i < pages.pages.size(); ++i) {
        // A new page is started only between pages, so no blank page trails the last one.
        if (i > 0)
            writer.newPage();
        for (const report::PreparedItem& item : pages.pages[i].items) {
            // Only texts are drawn here; borders and other item kinds are left out of the floor.
            if (item.kind != report::PreparedItem::Kind::Text)
                continue;
            p.setFont(item.font);
            const QRectF r(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k,
                           item.rect.height() * k);
            // Wrapped lines are joined back into one string and drawn with a single drawText,
            // using the item's alignment flags.
            p.drawText(r, int(item.align), item.lines.join(u'\n'));
        }
    }
}

// Only the engine's path is reported as the iteration time: parse, bind, prepare and export. The
// floor is then timed separately from the same prepared pages, so it skips the preparing step.
void BM_DocumentToPdf(benchmark::State& state) {
    auto dt = lines();
    QTemporaryDir dir;
    const QString engineFile = dir.filePath(QStringLiteral("report.pdf"));
    const QString floorFile = dir.filePath(QStringLiteral("plain.pdf"));
    double engineTotal = 0, floorTotal = 0;
    int pageCount = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        report::Report r(report::parseReport(kReport.toUtf8(), QStringLiteral("bench.xml")));
        r.setVariable(QStringLiteral("DocNo"), QStringLiteral("FRPO6901-0001"));
        // The table is made once and lent by pointer; dt owns it and outlives every iteration.
        r.setDataSet(QStringLiteral("QDt"), dt.get());
        const report::PreparedReport pages = r.prepare();
        report::exportPdf(pages, engineFile);
        const double secs = t.nsecsElapsed() / 1e9;
        engineTotal += secs;
        state.SetIterationTime(secs);
        pageCount = int(pages.pages.size());

        // Restarting the timer keeps the engine's time out of the floor's total.
        t.start();
        plainPdf(pages, floorFile);
        floorTotal += t.nsecsElapsed() / 1e9;
    }
    state.counters["pages"] = pageCount;
    // Pages from all iterations divided by engine seconds: for example, 20 pages over 10
    // iterations in 2 s gives 100.
    state.counters["pagesPerSecond"] = pageCount * double(state.iterations()) / engineTotal;
    // Above 1, the engine is slower than the plain drawing.
    state.counters["ratio"] = engineTotal / floorTotal;
}
BENCHMARK(BM_DocumentToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already set, so the run needs no display. The
    // application object must exist before fonts and the PDF writer are used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Stops with status 1 when an argument is not recognised.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
