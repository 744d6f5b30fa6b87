// The preview window: paging, zoom, and printing only when allowed, the
// print dialog answered through the modal seam.

#include "ReportTestSupport.h"

#include "platform/report/Preview.h"
#include "platform/ui/Modal.h"

#include <QFile>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>

using namespace zelt;
using namespace zelt::report;
using namespace zelt::report::testing;

namespace {

// Three rows in a band with newPageAfter give one row a page: three pages, each printing its row
// and page number.
PreparedReport threePages() {
    auto rows =
        table(QStringLiteral("QRows"), {{QStringLiteral("N"), data::ValueKind::Int}}, {{1}, {2}, {3}});
    Report r = reportOf(
        QStringLiteral("<band kind=\"masterData\" dataset=\"QRows\" height=\"10\" newPageAfter=\"true\">"
                       "<text width=\"100\" height=\"6\">Row [QRows.N] of page [Page]</text></band>"));
    r.setDataSet(QStringLiteral("QRows"), rows.get());
    return r.prepare();
}

// The fixture routes every dialog through the scripted modal handler, so no dialog waits for a
// user. The destructor clears the handler so later tests do not see this one.
class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() { ui::setModalHandler(&modal); }
    ~PreviewTest() override { ui::setModalHandler(nullptr); }
    ui::ScriptedModal modal;
    QPrinter printer;
};

} // namespace

TEST_F(PreviewTest, PagesAndZoom) {
    // The second argument allows printing; false here hides the print buttons.
    ReportPreview preview(threePages(), false, &printer);
    preview.findChild<QToolButton*>(QStringLiteral("BNext"))->click();
    // page() counts from 0, while the spin box shows page numbers from 1.
    EXPECT_EQ(preview.page(), 1);
    preview.findChild<QToolButton*>(QStringLiteral("BLast"))->click();
    // BNext on the last page stays there, at page 2 of 0..2.
    preview.findChild<QToolButton*>(QStringLiteral("BNext"))->click();
    EXPECT_EQ(preview.page(), 2);
    EXPECT_EQ(preview.findChild<QSpinBox*>(QStringLiteral("SpPage"))->value(), 3);
    preview.findChild<QSpinBox*>(QStringLiteral("SpPage"))->setValue(1);
    EXPECT_EQ(preview.page(), 0);
    const QSize before = preview.findChild<QWidget*>(QStringLiteral("PageView"))->size();
    preview.findChild<QToolButton*>(QStringLiteral("BZoomIn"))->click();
    // Zooming in widens the page view, measured against its size before the click.
    EXPECT_GT(preview.findChild<QWidget*>(QStringLiteral("PageView"))->width(), before.width());
}

TEST_F(PreviewTest, PrintsOnlyWhenAllowed) {
    ReportPreview readOnly(threePages(), false, &printer);
    EXPECT_TRUE(readOnly.findChild<QToolButton*>(QStringLiteral("BPrint"))->isHidden());
    // Calling the click handlers directly while the buttons are hidden still opens no dialog, as
    // the count of 0 shows.
    readOnly.BPrintClick();
    EXPECT_TRUE(readOnly.findChild<QToolButton*>(QStringLiteral("BPageSetup"))->isHidden());
    readOnly.BPageSetupClick();
    EXPECT_EQ(modal.dialogsShown(), 0);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    ReportPreview preview(threePages(), true, &printer);
    EXPECT_FALSE(preview.findChild<QToolButton*>(QStringLiteral("BPrint"))->isHidden());

    // A rejected print dialog prints nothing: printed() stays false and no PDF is written.
    modal.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    preview.findChild<QToolButton*>(QStringLiteral("BPrint"))->click();
    EXPECT_FALSE(preview.printed());
    EXPECT_FALSE(QFile::exists(file));

    modal.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    preview.findChild<QToolButton*>(QStringLiteral("BPrint"))->click();
    EXPECT_TRUE(preview.printed());
    // The count of 2 is the two print dialogs; the hidden-button calls added none.
    EXPECT_EQ(modal.dialogsShown(), 2);
    // The page setup opens on the run's printer, through the modal seam.
    QString setupOf;
    // Records the class of the dialog the page setup opens, and rejects it.
    modal.onDialog = [&](QDialog& d) {
        setupOf = QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    preview.findChild<QToolButton*>(QStringLiteral("BPageSetup"))->click();
    EXPECT_EQ(setupOf, QStringLiteral("QPageSetupDialog"));
    ASSERT_TRUE(QFile::exists(file));
    QProcess p;
    // pdftotext must be on the PATH. "-raw" keeps the text in drawing order, and "-" sends it to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // [Page] is 1-based, so the first and last rows carry page 1 and page 3.
    EXPECT_TRUE(text.contains(QStringLiteral("Row 1 of page 1")) &&
                text.contains(QStringLiteral("Row 3 of page 3")))
        << text.toStdString();
}
