/*
 * A read-only, single-row-selection table view that keeps its current row and a data set's record
 * number in step in both directions, with syncing_ stopping each side from echoing the other's
 * change back. setModel drops the previous model's connections, then links selection changes to
 * setRecNo and the data set's currentChanged to followDataSet, and reapplies column widths and the
 * current record after every model reset. Key and mouse overrides run through guardEvent and
 * report choices and right clicks as signals.
 */
#include "platform/ui/ResultGrid.h"

#include "platform/ui/CaptionHeader.h"

#include "platform/format/FloatFormat.h"
#include "platform/ui/EventGuard.h"

#include "platform/data/DataSetModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace zelt::ui {

std::function<QString(const QVariant&)> maskedNumber(const QString& mask) {
    return [mask](const QVariant& v) {
        return v.isNull() ? QString() : format::formatFloat(mask, v.toDouble());
    };
}

namespace {

// A row that carries its own background keeps it when selected; the
// selected row is then told apart by a bold font.
class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Applies only to a selected row whose model gives a BackgroundRole value; clearing
    // State_Selected makes the style paint that background instead of the selection highlight.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected) || !index.data(Qt::BackgroundRole).isValid())
            return;
        option->state &= ~QStyle::State_Selected;
        option->font.setBold(true);
    }
};

} // namespace

ResultGrid::ResultGrid(QWidget* parent)
    : QTableView(parent) {
    setItemDelegate(new RowColourDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setHorizontalHeader(new CaptionHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, guarded(this, &ResultGrid::titleClicked));
}

void ResultGrid::setDataSetModel(data::DataSetModel* model) {
    setModel(model);
}

void ResultGrid::setModel(QAbstractItemModel* model) {
    // The previous model's connections go first, so an earlier data set can no longer move this
    // grid.
    disconnect(currentConnection_);
    disconnect(resetConnection_);
    QTableView::setModel(model);
    // Any other model is shown but not followed: model_ stays null and the connections below are
    // skipped.
    model_ = qobject_cast<data::DataSetModel*>(model);
    if (!model_)
        return;
    model_->setReadOnly(true);
    // The data set moves with the grid, and the grid with the data set.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                data::DataSet* ds = model_ ? model_->dataSet() : nullptr;
                // Skipped when the change came from followDataSet (syncing_), without an active
                // data set, for an invalid index, or when the data set is already on that row.
                if (syncing_ || !ds || !ds->isActive() || !current.isValid() || current.row() == ds->recNo())
                    return;
                syncing_ = true;
                ds->setRecNo(current.row());
                syncing_ = false;
            });
    if (data::DataSet* ds = model_->dataSet())
        currentConnection_ = connect(ds, &data::DataSet::currentChanged, this, &ResultGrid::followDataSet);
    // A reset may bring other columns and rows, so widths are applied again and the row is
    // reselected from the data set's record number.
    resetConnection_ = connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        if (data::DataSet* ds = model_->dataSet())
            followDataSet(ds->recNo());
    });
    applyWidths();
    if (data::DataSet* ds = model_->dataSet())
        followDataSet(ds->recNo());
}

void ResultGrid::setColumnWidths(const QList<int>& widths) {
    widths_ = widths;
    applyWidths();
}

void ResultGrid::applyWidths() {
    if (!model())
        return;
    // Only min(widths, columns) are applied: five widths over a three-column model set columns 0
    // to 2, and the rest stay in widths_ for a later reset.
    for (int c = 0; c < widths_.size() && c < model()->columnCount(); ++c)
        setColumnWidth(c, widths_[c]);
}

int ResultGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ResultGrid::selectRecord(int row) {
    // An out-of-range row, or a model without columns, leaves the grid as it is.
    if (!model() || row < 0 || row >= model()->rowCount() || model()->columnCount() == 0)
        return;
    // Keeps the current column; with no current index column() is -1 and column 0 is used.
    const int column = qMax(0, currentIndex().column());
    setCurrentIndex(model()->index(row, column));
    selectRow(row);
}

void ResultGrid::followDataSet(int row) {
    if (syncing_ || row < 0 || row == currentRow())
        return;
    // syncing_ stops the currentRowChanged handler from writing this move back to the data set.
    syncing_ = true;
    selectRecord(row);
    syncing_ = false;
}

void ResultGrid::keyPressEvent(QKeyEvent* event) {
    guardEvent([&] {
        // Enter or Return on a current row emits chosen and consumes the key; anything else keeps
        // the view's default handling.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
            emit chosen(currentRow());
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    });
}

void ResultGrid::mousePressEvent(QMouseEvent* event) {
    guardEvent([&] {
        // The view handles the press first; the row under the cursor is then reported, and a click
        // outside any row reports nothing.
        QTableView::mousePressEvent(event);
        if (event->button() == Qt::RightButton) {
            const QModelIndex at = indexAt(event->position().toPoint());
            if (at.isValid())
                emit rightClicked(at.row(), event->modifiers());
        }
    });
}

void ResultGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    guardEvent([&] {
        QTableView::mouseDoubleClickEvent(event);
        const QModelIndex at = indexAt(event->position().toPoint());
        // A double click outside any row, or with another button, emits nothing.
        if (event->button() == Qt::LeftButton && at.isValid())
            emit chosen(at.row());
    });
}

QItemSelectionModel::SelectionFlags ResultGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
    // With one row selectable the current row always stays selected: a
    // click with Ctrl held selects as a plain click does. Where several rows
    // may be chosen, Ctrl adds and removes rows as usual.
    QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    // Ctrl-clicking the selected row would give Deselect; it becomes ClearAndSelect on whole rows
    // instead.
    if (selectionMode() == QAbstractItemView::SingleSelection && index.isValid() &&
        (flags & QItemSelectionModel::Deselect))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

} // namespace zelt::ui
