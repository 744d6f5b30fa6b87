#pragma once

class QPainter;
class QStyleOptionViewItem;

namespace zelt::ui {

// Draws a grid cell whose item option holds one line of text and nothing
// else (no icon, check box, word wrap or focus frame): the style draws the
// cell's panel and selection (of the whole cell, as a table view shows it),
// and the text is laid out once and drawn from that layout, in the colour
// and at the place the style uses. A text that does not fit is cut with "…"
// where the style cuts it, found on that layout, and the cut text is laid
// out in its place. The style's own item drawing lays each text out twice to
// learn whether it fits, which is most of what a grid's paint costs. Returns
// false for any other cell, which the caller draws as usual.
bool paintTextCell(QPainter* painter, const QStyleOptionViewItem& option);

} // namespace zelt::ui
