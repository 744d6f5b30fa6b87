#include "platform/report/PdfThai.h"

#include "platform/report/SaraAmFont.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <iterator>

namespace zelt::report {

namespace {

constexpr char16_t kSaraAm = 0x0E33;

// NIKHAHIT followed by SARA AA, with at most one tone mark between (the
// shaper puts NIKHAHIT before the tone mark of "น้ำ"), is a decomposed SARA
// AM: the pair's glyphs become the copy's, in their shaped places, so that
// the new NIKHAHIT reads as nothing and the new SARA AA as SARA AM, after the
// tone mark as it was typed. False when the run has no pair. A font that
// draws a moved NIKHAHIT with a glyph of its own is left as the shaper drew
// it.
bool swapPairs(QList<quint32>& glyphs, const SaraAmFont& copy) {
    bool swapped = false;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] != copy.nikhahit)
            continue;
        for (qsizetype j = i + 1; j < glyphs.size() && j <= i + 2; ++j) {
            if (glyphs[j] == copy.saraAa) {
                glyphs[i] = copy.copyNikhahit;
                glyphs[j] = copy.copySaraAm;
                swapped = true;
                break;
            }
        }
    }
    return swapped;
}

// The font's underline, strike-out and overline of a line of that width
// from that point of its baseline, placed as QPainter places them.
void decorate(QPainter& painter, const QPointF& baseline, double width) {
    const QFont& font = painter.font();
    if (!font.underline() && !font.strikeOut() && !font.overline())
        return;
    const QFontMetricsF metrics(font, painter.device());
    QPen pen(painter.pen().color(), metrics.lineWidth());
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setPen(pen);
    const auto at = [&](double dy) {
        painter.drawLine(QLineF(baseline.x(), baseline.y() + dy, baseline.x() + width, baseline.y() + dy));
    };
    if (font.underline())
        at(metrics.underlinePos());
    if (font.strikeOut())
        at(-metrics.ascent() / 3);
    if (font.overline())
        at(-metrics.ascent());
    painter.restore();
}

} // namespace

void drawTextLine(QPainter& painter, const QRectF& rect, int flags, const QString& text, SaraAmFonts& fonts) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!text.contains(QChar(kSaraAm)) || !engine || engine->type() != QPaintEngine::Pdf) {
        painter.drawText(rect, flags | Qt::AlignTop | Qt::TextDontClip, text);
        return;
    }
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    double x = rect.left();
    if (flags & Qt::AlignRight)
        x = rect.right() - line.naturalTextWidth();
    else if (flags & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - line.naturalTextWidth()) / 2;
    const QPointF origin(x, rect.top());
    for (QGlyphRun run : line.glyphRuns()) {
        // The line's underline, strike-out or overline is drawn once below,
        // as QPainter draws it for the whole line.
        run.setUnderline(false);
        run.setStrikeOut(false);
        run.setOverline(false);
        const SaraAmFont copy = fonts.of(run.rawFont());
        QList<quint32> glyphs = run.glyphIndexes();
        if (copy.font.isValid() && swapPairs(glyphs, copy)) {
            run.setRawFont(copy.font);
            run.setGlyphIndexes(glyphs);
        }
        painter.drawGlyphRun(origin, run);
    }
    decorate(painter, QPointF(x, rect.top() + line.ascent()), line.naturalTextWidth());
}

// Thai fonts (the TLWG fonts among them) draw tone marks and vowels that
// must move clear of a tall consonant or of another mark with glyph
// variants that their character map files under Private Use code points
// U+F700 to U+F71A, the convention Windows Thai fonts share. The PDF writer
// tells readers each glyph's character from that map, so a shifted mark
// would read as a private character and searching for the word would fail.
// The variants stand for these characters:
constexpr char16_t kThaiVariants[] = {
    0x0E10, 0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B,
    0x0E4C, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E0D, 0x0E31, 0x0E4D,
    0x0E47, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E38, 0x0E39, 0x0E3A,
};

// Rewrites "<F70B>" as "<0E49>" inside the PDF's character maps (written
// uncompressed, and the same length, so no offset of the file moves).
void mapThaiVariants(QByteArray& pdf) {
    qsizetype at = 0;
    for (;;) {
        const qsizetype begin = pdf.indexOf("begincmap", at);
        if (begin < 0)
            return;
        const qsizetype end = pdf.indexOf("endcmap", begin);
        if (end < 0)
            return;
        for (qsizetype i = pdf.indexOf("<F7", begin); i >= 0 && i + 6 <= end; i = pdf.indexOf("<F7", i + 1)) {
            if (pdf[i + 5] != '>')
                continue;
            bool ok = false;
            const int code = pdf.mid(i + 1, 4).toInt(&ok, 16);
            if (!ok || code < 0xF700 || code >= 0xF700 + int(std::size(kThaiVariants)))
                continue;
            pdf.replace(
                i + 1, 4,
                QByteArray::number(kThaiVariants[code - 0xF700], 16).toUpper().rightJustified(4, '0'));
        }
        at = end;
    }
}

} // namespace zelt::report
