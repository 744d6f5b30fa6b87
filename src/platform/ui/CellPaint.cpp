#include "platform/ui/CellPaint.h"

#include <QApplication>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <optional>

namespace zelt::ui {

namespace {

// Text whose cut the rule below knows: left to right, no tabs or controls,
// no joining scripts, no direction marks. Latin, Thai and their punctuation.
bool cutsAsKnown(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool known = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x0590) ||
                           (u >= 0x0E00 && u < 0x0E80) || (u >= 0x2010 && u < 0x2028);
        if (!known)
            return false;
    }
    return true;
}

// The text cut at its right end as the style's font measure cuts it
// (QFontMetrics::elidedText), found on the layout already made of the whole
// text rather than by shaping it again: whole graphemes from the start while
// their width stays under the room less the ellipsis, then the ellipsis:
// the main font's "…", or three of its full stops where it has none. The
// widths are whole 64ths of a pixel on both sides, so they compare exactly.
// Nothing for text outside the known kinds.
std::optional<QString> cutText(const QString& text, const QFont& font, const QTextLayout& layout,
                               const QTextLine& line, int room) {
    if (text.size() <= 1 || !cutsAsKnown(text))
        return std::nullopt;
    const QRawFont main = QRawFont::fromFont(font);
    QString ellipsis;
    qreal ellipsisWidth = 0;
    for (const auto& [mark, times] : {std::pair{QChar(0x2026), 1}, std::pair{QChar(u'.'), 3}}) {
        quint32 glyph = 0;
        int glyphs = 1;
        QPointF advance;
        if (main.glyphIndexesForChars(&mark, 1, &glyph, &glyphs) && glyph != 0 &&
            main.advancesForGlyphIndexes(&glyph, &advance, 1)) {
            ellipsis = QString(times, mark);
            ellipsisWidth = advance.x() * times;
            break;
        }
    }
    const qreal available = room - ellipsisWidth;
    if (available < 0)
        return QString();
    const int end = int(text.size());
    int pos = 0;
    int next = 0;
    qreal width = 0;
    do {
        pos = next;
        next = layout.nextCursorPosition(pos);
        width = line.cursorToX(next);
    } while (next < end && width < available);
    return text.left(pos) + ellipsis;
}

} // namespace

bool paintTextCell(QPainter* painter, const QStyleOptionViewItem& option) {
    constexpr auto plain = QStyleOptionViewItem::HasDisplay;
    const auto extras = option.features & ~(plain | QStyleOptionViewItem::Alternate);
    // A selection drawn behind the text only (not the whole cell) needs the
    // style's measure of the text; the focus frame goes over the text (the
    // one current cell).
    const bool textSelection = (option.state & QStyle::State_Selected) && !option.showDecorationSelected;
    if (extras || textSelection || (option.state & QStyle::State_HasFocus) ||
        option.text.contains(QChar::LineFeed))
        return false;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // The panel, without the text: the selection or the cell's own
    // background. A cell with neither has none to draw (the view has drawn
    // the row's alternate colour before), and most cells are such.
    if ((option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) ||
        option.backgroundBrush.style() != Qt::NoBrush) {
        QStyleOptionViewItem panel = option;
        panel.text.clear();
        panel.features &= ~plain;
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
    }
    if (option.text.isEmpty())
        return true;

    // With nothing but text, the style gives the text the whole cell (asking
    // it would lay the text out once more), less its margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    if (area.width() <= 0)
        return true;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    const QColor colour = option.palette.color(
        group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);

    const auto layOut = [&](QTextLayout& layout) {
        // The glyphs shaped to lay the line out are the ones drawn: without
        // the cache, the layout frees them at its end and shapes the text
        // again.
        layout.setCacheEnabled(true);
        QTextOption how;
        how.setWrapMode(QTextOption::ManualWrap);
        how.setTextDirection(option.direction);
        layout.setTextOption(how);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(area.width());
        layout.endLayout();
        return line;
    };
    QTextLayout whole(option.text, option.font);
    QTextLine line = layOut(whole);
    // The style places a cut text by the line of the whole text: its height
    // counts every font the whole text takes.
    const int height = int(line.height());
    QTextLayout* shown = &whole;
    std::optional<QTextLayout> cut;
    const Qt::Alignment align = QStyle::visualAlignment(option.direction, option.displayAlignment);
    painter->save();
    painter->setPen(colour);
    painter->setClipRect(option.rect, Qt::IntersectClip);
    if (line.naturalTextWidth() > area.width()) {
        std::optional<QString> text;
        if (option.textElideMode == Qt::ElideRight && option.direction == Qt::LeftToRight)
            text = cutText(option.text, option.font, whole, line, area.width());
        if (!text)
            text = QFontMetrics(option.font).elidedText(option.text, option.textElideMode, area.width());
        // The cut text fits, and is placed as a text that fits.
        cut.emplace(*text, option.font);
        line = layOut(*cut);
        shown = &*cut;
    }
    qreal x = area.left();
    if (align & Qt::AlignRight)
        x = area.right() + 1 - line.naturalTextWidth();
    else if (align & Qt::AlignHCenter)
        // Halved in whole 64ths of a pixel, as a text layout halves its room.
        x = area.left() + qRound((area.width() - line.naturalTextWidth()) * 64) / 2 / 64.0;
    // Whole pixels, halved as the style centres the text's box.
    int y = area.top();
    if (align & Qt::AlignBottom)
        y = area.bottom() + 1 - height;
    else if (!(align & Qt::AlignTop))
        y = area.top() + area.height() / 2 - height / 2;
    shown->draw(painter, QPointF(x, y));
    painter->restore();
    return true;
}

} // namespace zelt::ui
