#include "platform/ui/GridLines.h"

#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QTableView>

namespace zelt::ui {

namespace {

// The table's conditions for lines that are plain rows and columns of
// pixels: solid, left to right, below and beside visible titles (a view
// without one may draw an extra line at its edge). None of the program's
// grids spans cells.
bool fillable(const QTableView& view) {
    return view.showGrid() && view.gridStyle() == Qt::SolidLine && view.isLeftToRight() &&
           !view.horizontalHeader()->isHidden() && !view.verticalHeader()->isHidden();
}

} // namespace

void updateFillsGridLines(QTableView& view) {
    const bool fills = fillable(view);
    if (view.property(kFillsGridLines).toBool() != fills)
        view.setProperty(kFillsGridLines, fills);
}

void fillGridLines(QTableView& view, const QRegion& region, const QPoint& offset,
                   const QStyleOptionViewItem& option) {
    if (!view.property(kFillsGridLines).toBool())
        return;
    QStyle* style = view.style();
    if (qAlpha(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, &view))) != 0)
        return; // the style let the table draw them
    // The colour the style under the program's look gives the table.
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    const QColor colour =
        QColor::fromRgba(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, &view)));

    const QHeaderView* columns = view.horizontalHeader();
    const QHeaderView* rows = view.verticalHeader();
    if (columns->count() == 0 || rows->count() == 0)
        return;
    // The last pixel of the last column and of the last row: no line
    // goes beyond them.
    const int lastX = columns->length() - columns->offset() - 1;
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(view.viewport());
    for (QRect area : region.translated(offset)) {
        area.setBottom(qMin(area.bottom(), lastY));
        area.setRight(qMin(area.right(), lastX));
        if (!area.isValid())
            continue;
        int left = columns->visualIndexAt(area.left());
        int right = columns->visualIndexAt(area.right());
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(area.top());
        if (top == -1 || top > bottom)
            continue;
        // Each line is the last row of pixels of its row and the last
        // column of pixels of its column.
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            const int y = view.rowViewportPosition(row) + offset.y() + view.rowHeight(row) - 1;
            painter.fillRect(QRect(area.left(), y, area.width(), 1), colour);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = view.columnViewportPosition(column) + offset.x() + view.columnWidth(column) - 1;
            painter.fillRect(QRect(x, area.top(), 1, area.height()), colour);
        }
    }
}

} // namespace zelt::ui
