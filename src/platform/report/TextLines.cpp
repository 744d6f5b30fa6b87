/*
 * Breaks a text into its printed lines with QTextLayout on a 1×1 image set to the layout
 * resolution, so pixel widths turn into millimetres through that resolution. Each line's text is
 * cut from the prepared string without its trailing blanks, and the tallest line's height serves
 * for every line.
 */
#include "platform/report/TextLines.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace zelt::report {

namespace {

constexpr double kMmPerInch = 25.4;

// A device that measures fonts at the layout resolution.
const QPaintDevice& layoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1200 dpi gives 47244 dots per metre, which the image reports back as 1200 dots per inch.
        const int dotsPerMetre = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace

TextLines breakText(const QString& text, const QFont& font, double width, bool wrap) {
    TextLines out;
    const double toMm = kMmPerInch / layoutDevice().logicalDpiY();
    QString prepared = text;
    prepared.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Line separators are breaks the layout keeps; with no wrap, the 1e9-pixel width leaves only
    // them.
    prepared.replace(u'\n', QChar::LineSeparator);

    QTextLayout layout(prepared, font, &layoutDevice());
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    const double widthPx = wrap ? std::max(1.0, width / toMm) : 1e9;
    layout.beginLayout();
    double lineHeightPx = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(widthPx);
        lineHeightPx = std::max(lineHeightPx, line.height());
        QString piece = prepared.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        out.lines << piece;
    }
    layout.endLayout();
    // Where no line gave a height, the font's own height at the layout resolution stands.
    if (lineHeightPx == 0)
        lineHeightPx = QFontMetricsF(font, &layoutDevice()).height();
    out.lineHeight = lineHeightPx * toMm;
    if (out.lines.isEmpty())
        out.lines << QString();
    return out;
}

} // namespace zelt::report
