/*
 * Draws a strip of per-column texts under a QTableView, each right-aligned within the span its
 * column has in the grid's viewport. Positions are never stored: the constructor connects the
 * header's resize, move and geometry signals and the horizontal scroll bar to update(), and
 * paintEvent reads every column's place from the header again. setText and clear change the
 * column-to-text hash and repaint.
 */
#include "platform/ui/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace zelt::ui {

GridFooter::GridFooter(QTableView* grid, QWidget* parent)
    : QWidget(parent)
    , grid_(grid) {
    setObjectName(QStringLiteral("GridFooter"));
    // The height follows the widget's font, with 8 pixels to spare around the text.
    setFixedHeight(fontMetrics().height() + 8);
    QHeaderView* header = grid->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void GridFooter::setText(int column, const QString& text) {
    // An empty text removes the key, so the paint loop skips that column and text() gives an empty
    // string.
    if (text.isEmpty())
        texts_.remove(column);
    else
        texts_.insert(column, text);
    update();
}

QString GridFooter::text(int column) const {
    return texts_.value(column);
}

void GridFooter::clear() {
    texts_.clear();
    update();
}

void GridFooter::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(rect().topLeft(), rect().topRight());
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().windowText().color());
    // The grid's cells start after its frame and its row header.
    const QHeaderView* header = grid_->horizontalHeader();
    // The viewport's origin in footer coordinates: if the frame and row header put it 40 pixels
    // in, a column at viewport position 0 is drawn from x = 40.
    const int left = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (auto it = texts_.constBegin(); it != texts_.constEnd(); ++it) {
        const int column = it.key();
        if (grid_->isColumnHidden(column))
            continue;
        // sectionViewportPosition already subtracts the horizontal scroll, so a column scrolled
        // left gets a negative x and is clipped.
        const QRect cell(left + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                         height());
        // Insets of 2 pixels on the left and 4 on the right keep the text off the column's edges.
        p.drawText(cell.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, it.value());
    }
}

} // namespace zelt::ui
