/*
 * Turns a prepared report into drawn pages, PDF files and CSV text. PagePainter converts each
 * item's millimetre geometry to device units with one factor per axis and draws it by kind;
 * paintPage drives it for one page, and both renderPage (a picture) and exportPdf (a PDF writer at
 * kLayoutDpi) draw through paintPage. exportPdf builds the whole PDF in memory first, so that
 * mapThaiVariants can rewrite its character maps before the bytes reach the file through
 * QSaveFile. csvText writes the header and then every row, each field passed through csvField,
 * each line ended by CRLF.
 */
#include "platform/report/Output.h"

#include "platform/report/PdfThai.h"
#include "platform/report/ReportError.h"
#include "platform/report/SaraAmFont.h"
#include "platform/report/TextLines.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace zelt::report {

namespace {

// Dividing a resolution in dots per inch by this gives dots per millimetre, the factor every item
// coordinate is multiplied by.
constexpr double kMmPerInch = 25.4;

// Borrows the caller's painter, which must outlive it, and draws one page's items on it in
// millimetres.
class PagePainter {
public:
    // At 96 dpi each factor is 96 / 25.4 ≈ 3.78 device units per millimetre; at 300 dpi it is
    // about 11.81.
    PagePainter(QPainter& p, double dpiX, double dpiY)
        : p_(p)
        , kx_(dpiX / kMmPerInch)
        , ky_(dpiY / kMmPerInch) {}

    // Each kind sets the pen or brush it draws with before drawing, rather than relying on what
    // the previous item left.
    void draw(const PreparedItem& item) {
        switch (item.kind) {
        case PreparedItem::Kind::Text:
            text(item);
            break;
        case PreparedItem::Kind::Line:
            p_.setPen(pen(item.color, item.penWidth));
            // A line runs from the rect's top left to its bottom right, so a rect of zero height
            // gives a horizontal rule and one of zero width a vertical rule.
            p_.drawLine(pt(item.rect.topLeft()), pt(item.rect.bottomRight()));
            break;
        case PreparedItem::Kind::Rect:
            // A pen width of zero or less gives no outline and an invalid fill colour gives no
            // fill, so a Rect can be outline only, fill only or both.
            p_.setPen(item.penWidth > 0 ? pen(item.color, item.penWidth) : QPen(Qt::NoPen));
            p_.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            p_.drawRect(rect(item.rect));
            // Puts the brush back to none so that this fill does not carry over to anything drawn
            // after the rectangle.
            p_.setBrush(Qt::NoBrush);
            break;
        case PreparedItem::Kind::Image:
            image(item);
            break;
        case PreparedItem::Kind::CheckBox:
            checkBox(item);
            break;
        case PreparedItem::Kind::Bars:
            bars(item);
            break;
        }
    }

private:
    // Both helpers scale millimetres per axis; rect converts its two corners, so the size scales
    // with them.
    QPointF pt(const QPointF& mm) const { return {mm.x() * kx_, mm.y() * ky_}; }
    QRectF rect(const QRectF& mm) const { return {pt(mm.topLeft()), pt(mm.bottomRight())}; }
    // Widths use the horizontal factor and never go below one device unit: a 0.2 mm pen at 96 dpi
    // is about 0.76 and is drawn as 1. Flat caps stop the line at its end points instead of
    // overshooting by half the width.
    QPen pen(const QColor& c, double widthMm) const {
        QPen pen(c, std::max(1.0, widthMm * kx_));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    void text(const PreparedItem& item) {
        if (item.fill.isValid())
            p_.fillRect(rect(item.rect), item.fill);
        p_.setFont(item.font);
        p_.setPen(item.color);
        // Padding is in millimetres and shrinks the rectangle on all four sides.
        const QRectF r = item.rect.adjusted(item.padding, item.padding, -item.padding, -item.padding);
        const double block = item.lineHeight * item.lines.size();
        double top = r.top();
        // With a rect 10 mm high after padding and two lines of 4 mm, the block is 8 mm:
        // AlignVCenter starts it 1 mm down and AlignBottom starts it 8 mm above the bottom. A
        // block taller than the rect starts above its top.
        if (item.align & Qt::AlignBottom)
            top = r.bottom() - block;
        else if (item.align & Qt::AlignVCenter)
            top = r.top() + (r.height() - block) / 2;
        // Only the horizontal bits go on, because each line's rectangle is already placed
        // vertically and drawTextLine adds AlignTop itself.
        const int flags = int(item.align & Qt::AlignHorizontal_Mask);
        for (qsizetype i = 0; i < item.lines.size(); ++i) {
            // An empty line draws nothing but still takes its slot, so the lines after it keep
            // their places.
            if (item.lines[i].isEmpty())
                continue;
            const QRectF line(r.left(), top + i * item.lineHeight, r.width(), item.lineHeight);
            // fonts_ is passed so that, on a PDF device, lines holding SARA AM are drawn with the
            // font copies that drawTextLine picks.
            drawTextLine(p_, rect(line), flags, item.lines[i], fonts_);
        }
        if (item.borders.any()) {
            p_.setPen(pen(item.color, item.borders.width));
            const QRectF b = rect(item.rect);
            // Nothing in text() follows the borders, so returning here only skips the single-side
            // lines below.
            if (item.borders.left && item.borders.top && item.borders.right && item.borders.bottom) {
                p_.setBrush(Qt::NoBrush);
                p_.drawRect(b); // one path instead of four in the PDF
                return;
            }
            if (item.borders.left)
                p_.drawLine(b.topLeft(), b.bottomLeft());
            if (item.borders.top)
                p_.drawLine(b.topLeft(), b.topRight());
            if (item.borders.right)
                p_.drawLine(b.topRight(), b.bottomRight());
            if (item.borders.bottom)
                p_.drawLine(b.bottomLeft(), b.bottomRight());
        }
    }

    void image(const PreparedItem& item) {
        if (item.image.isNull())
            return;
        QRectF target = rect(item.rect);
        // The bit test matches either centring bit, so AlignHCenter or AlignVCenter alone also
        // keeps the aspect ratio and centres both ways. A 200×100 picture in a 100×100 target
        // becomes 100×50, placed 25 units down. Without these bits the picture is stretched to
        // fill the rect.
        if (item.align & Qt::AlignCenter) {
            QSizeF size = item.image.size();
            size.scale(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        p_.drawImage(target, item.image);
    }

    void checkBox(const PreparedItem& item) {
        // The box is a square with the rect's shorter side, kept at the left edge and centred
        // vertically: a rect 10 wide and 4 high gives a 4 mm box at its top, and one 4 wide and 10
        // high gives a 4 mm box 3 mm down.
        const double side = std::min(item.rect.width(), item.rect.height());
        const QRectF box(item.rect.left(), item.rect.top() + (item.rect.height() - side) / 2, side, side);
        p_.setPen(pen(item.color, item.penWidth));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(rect(box));
        if (!item.checked)
            return;
        // The tick is twice the outline or a tenth of the side, whichever is larger; its three
        // points are fractions of the side, so the tick scales with the box.
        p_.setPen(pen(item.color, std::max(item.penWidth * 2, side / 10)));
        const QPointF a(box.left() + side * 0.2, box.top() + side * 0.55),
            b(box.left() + side * 0.42, box.bottom() - side * 0.2),
            c(box.right() - side * 0.18, box.top() + side * 0.22);
        p_.drawLine(pt(a), pt(b));
        p_.drawLine(pt(b), pt(c));
    }

    void bars(const PreparedItem& item) {
        int modules = 0;
        for (int w : item.bars)
            modules += w;
        // No widths, or widths that are all zero, draw nothing; this also avoids dividing by zero
        // for the module width.
        if (modules == 0)
            return;
        // When there is a caption, a strip one lineHeight tall is kept for it under the bars; the
        // bar height is clamped at zero if the rect is shorter than that strip.
        const double textHeight = item.barText.isEmpty() ? 0 : item.lineHeight;
        // Widths {1,1,2} in a 40 mm rect give 4 modules of 10 mm. Even indices are bars, so bars
        // cover 0–10 and 20–40 mm and the space covers 10–20 mm.
        const double module = item.rect.width() / modules;
        const double height = std::max(0.0, item.rect.height() - textHeight);
        double x = item.rect.left();
        for (qsizetype i = 0; i < item.bars.size(); ++i) {
            const double w = item.bars[i] * module;
            if (i % 2 == 0)
                p_.fillRect(rect(QRectF(x, item.rect.top(), w, height)), item.color);
            x += w;
        }
        if (!item.barText.isEmpty()) {
            p_.setFont(item.font);
            p_.setPen(item.color);
            p_.drawText(
                rect(QRectF(item.rect.left(), item.rect.top() + height, item.rect.width(), textHeight)),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, item.barText);
        }
    }

    QPainter& p_;
    double kx_, ky_;
    // A new PagePainter is built for each paintPage call, so the font copies found while drawing
    // one page are not kept for the next.
    SaraAmFonts fonts_; // the copies that a PDF's SARA AM is drawn with
};

} // namespace

// Leaves a field as it is unless it holds a comma, a quote, CR or LF. So a,b becomes "a,b", and
// say "hi" becomes "say ""hi""".
QString csvField(const QString& s) {
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r'))
        return s;
    QString quoted = s;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

void paintPage(QPainter& painter, const PreparedReport& report, int page, double dpiX, double dpiY) {
    // A page outside the report draws nothing.
    if (page < 0 || page >= report.pages.size())
        return;
    // save/restore keeps the render hints, pen, brush and font set here from leaking into the
    // caller's painter, which exportPdf and printReport reuse from page to page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PagePainter pages(painter, dpiX, dpiY);
    for (const PreparedItem& item : report.pages[page].items)
        pages.draw(item);
    painter.restore();
}

QImage renderPage(const PreparedReport& report, int page, double dpi) {
    // An A4 width of 210 mm at 96 dpi is 210 / 25.4 × 96 ≈ 793.7, rounded to 794 pixels.
    const QSize size(qRound(report.pageSize.width() / kMmPerInch * dpi),
                     qRound(report.pageSize.height() / kMmPerInch * dpi));
    QImage image(size, QImage::Format_RGB32);
    // Dots per metre is dpi / 0.0254, so 96 dpi gives 3780. paintPage is then given the resolution
    // the image reports back, so item coordinates match the image's pixel size.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A newly constructed QImage's pixels are not initialised, so the sheet is whitened before
    // items are drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, report, page, image.logicalDpiX(), image.logicalDpiY());
    return image;
}

void exportPdf(const PreparedReport& report, const QString& path) {
    // The PDF goes to memory first, so that mapThaiVariants can rewrite its bytes before anything
    // is written to path.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kLayoutDpi);
    writer.setCreator(QStringLiteral("zelt-import"));
    writer.setTitle(report.title);
    // report.pageSize is the size as drawn, but QPageSize wants the portrait size with the
    // orientation given separately. A landscape 297×210 therefore becomes 210×297 plus Landscape,
    // and the zero margins put paintPage's origin at the paper's corner.
    const QSizeF portrait =
        report.orientation == QPageLayout::Landscape ? report.pageSize.transposed() : report.pageSize;
    writer.setPageLayout(
        QPageLayout(QPageSize(portrait, QPageSize::Millimeter), report.orientation, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(path, {}, 0, 0, QStringLiteral("the PDF file cannot be written"));
    for (int i = 0; i < report.pages.size(); ++i) {
        // A new page is started only before the second and later pages, so no blank page trails
        // the report.
        if (i > 0)
            writer.newPage();
        paintPage(painter, report, i, writer.resolution(), writer.resolution());
    }
    painter.end();
    QByteArray pdf = buffer.data();
    mapThaiVariants(pdf);
    // QSaveFile replaces path only on commit, so a failed or short write leaves any existing file
    // as it was; a short write is caught by comparing the size written with pdf.size().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw ReportError(path, {}, 0, 0,
                          QStringLiteral("the PDF file cannot be written: %1").arg(file.errorString()));
}

QByteArray csvText(const PreparedReport& report) {
    QString out;
    auto row = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << csvField(f);
        // Rows are joined with commas and each row ends in CRLF; the header row is written even
        // when there are no rows.
        out += quoted.join(u',') + QLatin1String("\r\n");
    };
    row(report.csvHeader);
    for (const QStringList& r : report.csvRows)
        row(r);
    // Puts the byte order mark that the header's comment describes before the UTF-8 text.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

void exportCsv(const PreparedReport& report, const QString& path) {
    QSaveFile file(path);
    // A failure to open, write or commit throws a ReportError that carries the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(csvText(report)) < 0 || !file.commit())
        throw ReportError(path, {}, 0, 0,
                          QStringLiteral("the CSV file cannot be written: %1").arg(file.errorString()));
}

} // namespace zelt::report
