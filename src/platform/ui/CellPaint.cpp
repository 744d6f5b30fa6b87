#include "platform/ui/CellPaint.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>

namespace zelt::ui {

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

    QTextLayout layout(option.text, option.font);
    // The glyphs shaped to lay the line out are the ones drawn: without the
    // cache, the layout frees them at its end and shapes the text again.
    layout.setCacheEnabled(true);
    QTextOption how;
    how.setWrapMode(QTextOption::ManualWrap);
    how.setTextDirection(option.direction);
    layout.setTextOption(how);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(area.width());
    layout.endLayout();

    const Qt::Alignment align = QStyle::visualAlignment(option.direction, option.displayAlignment);
    painter->save();
    painter->setPen(colour);
    painter->setClipRect(option.rect, Qt::IntersectClip);
    if (line.naturalTextWidth() <= area.width()) {
        qreal x = area.left();
        if (align & Qt::AlignRight)
            x = area.right() + 1 - line.naturalTextWidth();
        else if (align & Qt::AlignHCenter)
            x = area.left() + (area.width() - line.naturalTextWidth()) / 2;
        // Whole pixels, halved as the style centres the text's box.
        const int height = int(line.height());
        int y = area.top();
        if (align & Qt::AlignBottom)
            y = area.bottom() + 1 - height;
        else if (!(align & Qt::AlignTop))
            y = area.top() + area.height() / 2 - height / 2;
        layout.draw(painter, QPointF(x, y));
    } else {
        const QString cut = option.fontMetrics.elidedText(option.text, option.textElideMode, area.width());
        painter->setFont(option.font);
        painter->drawText(area, int(align) | Qt::TextSingleLine, cut);
    }
    painter->restore();
    return true;
}

} // namespace zelt::ui
