#include "platform/report/PdfThai.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <iterator>
#include <vector>

namespace zelt::report {

namespace {

constexpr char16_t kSaraAm = 0x0E33;

// A stretch of one shaped run drawn in one go: visible glyphs, or the
// invisible SARA AM glyph that carries the text of an outlined pair.
struct Piece {
    bool invisible = false;
    QList<quint32> glyphs;
    QList<QPointF> at;
};

// A font's glyphs for NIKHAHIT, SARA AA and SARA AM, and whether its SARA AM
// glyph is those two drawn at one origin (most Thai fonts build it so).
struct SaraAmGlyphs {
    bool valid = false;
    quint32 nikhahit = 0;
    quint32 saraAa = 0;
    quint32 saraAm = 0;
    bool composite = false;
};

SaraAmGlyphs saraAmGlyphs(const QRawFont& font, const QString& key) {
    thread_local QHash<QString, SaraAmGlyphs> known;
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    SaraAmGlyphs g;
    const QList<quint32> ids = font.glyphIndexesForString(QStringLiteral(u"\u0E4D\u0E32\u0E33"));
    if (ids.size() == 3 && !ids.contains(0u)) {
        g = {true, ids[0], ids[1], ids[2], false};
        QPainterPath pair = font.pathForGlyph(g.nikhahit);
        pair.addPath(font.pathForGlyph(g.saraAa));
        const QPainterPath am = font.pathForGlyph(g.saraAm);
        const QRectF a = pair.boundingRect();
        const QRectF b = am.boundingRect();
        const double tolerance = font.pixelSize() / 500;
        g.composite =
            pair.elementCount() == am.elementCount() && std::abs(a.left() - b.left()) <= tolerance &&
            std::abs(a.top() - b.top()) <= tolerance && std::abs(a.right() - b.right()) <= tolerance &&
            std::abs(a.bottom() - b.bottom()) <= tolerance;
    }
    known.insert(key, g);
    return g;
}

// A glyph's outline at the font's size, kept: the same few marks are drawn
// on every line of a document.
QPainterPath outline(const QRawFont& font, const QString& key, quint32 glyph) {
    thread_local QHash<QString, QPainterPath> known;
    const QString sized = key + u'|' + QString::number(font.pixelSize()) + u'|' + QString::number(glyph);
    auto it = known.find(sized);
    if (it == known.end()) {
        if (known.size() >= 256)
            known.clear();
        it = known.insert(sized, font.pathForGlyph(glyph));
    }
    return *it;
}

// The run's glyphs in their order, for a reader takes the text in the order
// the PDF holds it. NIKHAHIT followed by SARA AA, with at most one tone mark
// between (the shaper puts NIKHAHIT before the tone mark of "น้ำ"), is a
// decomposed SARA AM. Where the two sit at one origin (the tone mark of "ค่ำ"
// is raised over NIKHAHIT, not moved aside) and the font's SARA AM glyph is
// drawn as they are, that glyph takes the place of SARA AA, after the tone
// mark as it was typed. Where the font moves NIKHAHIT over the letter before
// (Loma does beside "น" and "ป"), both go to the outlines and an invisible
// SARA AM glyph takes that place. A font that draws a moved NIKHAHIT with a
// glyph of its own is left as the shaper drew it.
std::vector<Piece> split(const QGlyphRun& run, QPainterPath& outlines) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    const QString key = font.familyName() + u'|' + font.styleName();
    const SaraAmGlyphs am = saraAmGlyphs(font, key);
    if (!am.valid)
        return {{false, glyphs, at}};
    enum Role { Plain, Dropped, Replaced, Outlined };
    QList<Role> role(glyphs.size(), Plain);
    const double near = font.pixelSize() / 1000;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] != am.nikhahit)
            continue;
        for (qsizetype j = i + 1; j < glyphs.size() && j <= i + 2; ++j) {
            if (glyphs[j] != am.saraAa || role[j] != Plain)
                continue;
            const QPointF apart = at[j] - at[i];
            role[i] = Dropped;
            if (am.composite && std::abs(apart.x()) <= near && std::abs(apart.y()) <= near) {
                role[j] = Replaced;
            } else {
                role[j] = Outlined;
                outlines.addPath(outline(font, key, glyphs[i]).translated(at[i]));
                outlines.addPath(outline(font, key, glyphs[j]).translated(at[j]));
            }
            break;
        }
    }
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (role[i] == Dropped)
            continue;
        if (role[i] == Outlined) {
            pieces.push_back({true, {am.saraAm}, {at[i]}});
            continue;
        }
        if (pieces.empty() || pieces.back().invisible)
            pieces.push_back({});
        pieces.back().glyphs << (role[i] == Replaced ? am.saraAm : glyphs[i]);
        pieces.back().at << at[i];
    }
    return pieces;
}

// The outline with every point on a whole dot of the device. The PDF writer
// spells a whole number in a few digits and any other in a dozen, and the
// outlines are most of what such a line adds to the page; at the layout's
// 1,200 dots an inch a point moves by a hundredth of a millimetre at most.
QPainterPath onWholeDots(QPainterPath path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        path.setElementPositionAt(i, std::round(e.x), std::round(e.y));
    }
    return path;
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

void drawTextLine(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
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
    const QColor color = painter.pen().color();
    for (QGlyphRun run : line.glyphRuns()) {
        // The line's underline, strike-out or overline is drawn once below,
        // not piece by piece (an invisible piece would leave a gap in it).
        run.setUnderline(false);
        run.setStrikeOut(false);
        run.setOverline(false);
        QPainterPath outlines;
        const std::vector<Piece> pieces = split(run, outlines);
        for (const Piece& piece : pieces) {
            run.setGlyphIndexes(piece.glyphs);
            run.setPositions(piece.at);
            if (!piece.invisible) {
                painter.drawGlyphRun(origin, run);
                continue;
            }
            painter.save();
            painter.setPen(QColor(0, 0, 0, 0));
            painter.drawGlyphRun(origin, run);
            painter.restore();
        }
        if (!outlines.isEmpty())
            painter.fillPath(onWholeDots(outlines.translated(origin)), color);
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
