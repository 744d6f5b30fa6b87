/*
 * A preview dialog for a prepared report, plus printing helpers. PageView draws one page through
 * paintPage at the screen's logical resolution times the zoom, and sizes itself to the page so
 * that the scroll area can scroll it. ReportPreview holds page_ and zoom_; every change goes
 * through setPage or setZoom, which clamp the value and then call showState to bring the spin box,
 * the labels and the view into line. printReport sets the printer's layout from the report and
 * paints the chosen range, and printWithDialog first shows the print dialog.
 */
#include "platform/report/Preview.h"

#include "platform/report/Output.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelt::report {

namespace {

// Used to turn the page size in millimetres into pixels at the view's resolution.
constexpr double kMmPerInch = 25.4;

// Creates a tool button owned by the parent, with an object name as well as its visible text and
// tooltip.
QToolButton* button(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

// One page, drawn at the zoom's resolution on a white sheet.
class PageView : public QWidget {
public:
    // Holds a reference to the report, so the report must outlive the view; the dialog passes its
    // own report_.
    explicit PageView(const PreparedReport& report, QWidget* parent)
        : QWidget(parent)
        , report_(report) {
        setObjectName(QStringLiteral("PageView"));
    }

    void show(int page, double zoom) {
        page_ = page;
        // At a logical resolution of 96 and a zoom of 1.25 this gives 120 dpi, so a 210 mm page
        // becomes 210 / 25.4 × 120 ≈ 992 pixels wide.
        dpi_ = logicalDpiX() * zoom;
        setFixedSize(qRound(report_.pageSize.width() / kMmPerInch * dpi_),
                     qRound(report_.pageSize.height() / kMmPerInch * dpi_));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The white sheet is painted even when paintPage draws nothing, so an empty report shows a
        // blank page sized from pageSize.
        p.fillRect(rect(), Qt::white);
        paintPage(p, report_, page_, dpi_, dpi_);
    }

private:
    const PreparedReport& report_;
    int page_ = 0;
    double dpi_ = 96;
};

bool printReport(const PreparedReport& report, QPrinter& printer) {
    const QSizeF portrait =
        report.orientation == QPageLayout::Landscape ? report.pageSize.transposed() : report.pageSize;
    // Full page mode puts the painter's origin at the paper's corner, which is where paintPage
    // expects the page's top left to be.
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(portrait, QPageSize::Millimeter), report.orientation, QMarginsF()));
    int from = 0, to = int(report.pages.size()) - 1;
    // fromPage() is 0 when no range was chosen, and the printer's pages are 1-based. A range of 2
    // to 5 on a 3-page report gives from 1 and to 2; a start past the last page prints nothing.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = std::min(to, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = from; i <= to; ++i) {
        // A new page is requested only between pages; if it fails, the job stops and false is
        // returned.
        if (i > from && !printer.newPage())
            return false;
        paintPage(painter, report, i, printer.resolution(), printer.resolution());
    }
    // The result of end() is returned, so a job that fails while finishing also reports false.
    return painter.end();
}

bool printWithDialog(const PreparedReport& report, QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // Limits the dialog's page range to the report's pages, numbered from 1.
    dialog.setMinMax(1, int(report.pages.size()));
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    return printReport(report, printer);
}

ReportPreview::ReportPreview(PreparedReport report, bool allowPrint, QPrinter* printer, QWidget* parent)
    : QDialog(parent)
    , report_(std::move(report))
    , printer_(printer) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report_.title);
    auto* bar = new QHBoxLayout;
    print_ = button(this, QStringLiteral("BPrint"), tr("Print"), tr("Print the report"));
    // Print and Page Setup are shown only when printing is allowed and a printer was given; both
    // click handlers check this visibility.
    print_->setVisible(allowPrint && printer_);
    // The paper, orientation and margins of the printer kept for the run.
    setup_ =
        button(this, QStringLiteral("BPageSetup"), tr("Page Setup"), tr("Paper and margins of the printer"));
    setup_->setVisible(allowPrint && printer_);
    auto* first = button(this, QStringLiteral("BFirst"), QStringLiteral("|<"), tr("First page"));
    auto* prior = button(this, QStringLiteral("BPrior"), QStringLiteral("<"), tr("Previous page"));
    auto* next = button(this, QStringLiteral("BNext"), QStringLiteral(">"), tr("Next page"));
    auto* last = button(this, QStringLiteral("BLast"), QStringLiteral(">|"), tr("Last page"));
    auto* zoomOut = button(this, QStringLiteral("BZoomOut"), QStringLiteral("-"), tr("Smaller"));
    auto* zoomIn = button(this, QStringLiteral("BZoomIn"), QStringLiteral("+"), tr("Larger"));
    auto* close = button(this, QStringLiteral("BClose"), tr("Close"), tr("Close the preview"));
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("SpPage"));
    // The range has a minimum of 1 even for a report without pages, so the spin box always has a
    // valid value.
    pageBox_->setRange(1, std::max<int>(1, int(report_.pages.size())));
    pageCount_ = new QLabel(this);
    zoomLabel_ = new QLabel(this);
    for (QWidget* w : std::initializer_list<QWidget*>{print_, setup_, first, prior, pageBox_, pageCount_,
                                                      next, last, zoomOut, zoomLabel_, zoomIn})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);

    view_ = new PageView(report_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollPages"));
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);

    connect(print_, &QToolButton::clicked, this, ui::guarded(this, &ReportPreview::BPrintClick));
    connect(setup_, &QToolButton::clicked, this, ui::guarded(this, &ReportPreview::BPageSetupClick));
    connect(first, &QToolButton::clicked, this, ui::guarded([this] { setPage(0); }));
    connect(prior, &QToolButton::clicked, this, ui::guarded([this] { setPage(page_ - 1); }));
    connect(next, &QToolButton::clicked, this, ui::guarded([this] { setPage(page_ + 1); }));
    connect(last, &QToolButton::clicked, this,
            ui::guarded([this] { setPage(int(report_.pages.size()) - 1); }));
    connect(zoomIn, &QToolButton::clicked, this, ui::guarded([this] { setZoom(zoom_ * 1.25); }));
    connect(zoomOut, &QToolButton::clicked, this, ui::guarded([this] { setZoom(zoom_ / 1.25); }));
    connect(close, &QToolButton::clicked, this, ui::guarded(this, &QDialog::reject));
    // The spin box counts from 1 and pages count from 0; setPage clamps whatever value arrives.
    connect(pageBox_, &QSpinBox::valueChanged, this, ui::guarded([this](int value) { setPage(value - 1); }));
    resize(900, 1000);
    // Sizes and draws the view for page 0 at zoom 1.0 before the dialog is shown.
    showState();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setPage(int page) {
    // For a report without pages the upper bound is max(0, −1) = 0, so page_ stays 0 and Next,
    // Last or Prior leave it there.
    page_ = std::clamp(page, 0, std::max(0, int(report_.pages.size()) - 1));
    showState();
}

void ReportPreview::setZoom(double zoom) {
    // Starting from 1.0, four presses of + give about 2.44, shown as 244%; further presses stop at
    // 4.0, and the smallest zoom is 25%.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    showState();
}

void ReportPreview::BPageSetupClick() {
    // Returns without a dialog when there is no printer or the button is hidden; the settings
    // chosen stay on the caller's printer.
    if (!printer_ || setup_->isHidden())
        return;
    QPageSetupDialog dialog(printer_, this);
    ui::execDialog(dialog);
}

void ReportPreview::BPrintClick() {
    // print_ is shown only when printer_ is set, so this check also keeps *printer_ below from
    // being reached without a printer.
    if (print_->isHidden())
        return;
    // The OR keeps printed_ true once any print has succeeded, so a later cancelled dialog does
    // not clear it.
    printed_ = printWithDialog(report_, *printer_, this) || printed_;
}

void ReportPreview::showState() {
    // Blocks the spin box's signals so that setting its value does not fire valueChanged back into
    // setPage.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(page_ + 1);
    pageCount_->setText(tr("of %1").arg(report_.pages.size()));
    zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    view_->show(page_, zoom_);
}

} // namespace zelt::report
