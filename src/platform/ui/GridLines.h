#pragma once

class QPoint;
class QRegion;
class QStyleOptionViewItem;
class QTableView;

namespace zelt::ui {

// The name of the property by which a table view says that it fills its
// grid's lines itself (fillGridLines); the program's style then gives the
// view a clear grid colour, so that the view's own drawing of them costs
// nothing.
inline constexpr char kFillsGridLines[] = "zeltFillsGridLines";

// A table view's grid lines, where and in the colour the table draws them,
// filled as whole runs of pixels after the view has painted the region given
// (its paint event's), with the view's paint offset (dirtyRegionOffset) and
// the item options it paints with. The table strokes them pixel by pixel, which cost as much
// as a tenth of drawing every cell's text on screen.
//
// The view keeps its property up to date before it paints (a view whose grid
// is dashed, right to left or without both headers draws its own lines), and
// does nothing when the style it paints with draws them.
void updateFillsGridLines(QTableView& view);
void fillGridLines(QTableView& view, const QRegion& region, const QPoint& offset,
                   const QStyleOptionViewItem& option);

} // namespace zelt::ui
