/*
 * Presents a data set as a Qt table model. The constructor turns the data set's notices into the
 * model's begin/end pairs. `map_` translates each model column to a field index and is rebuilt
 * whenever the fields or the chosen columns change. `data` reads cells straight from the data set,
 * and `setData` writes through `setCell`, which moves to the row and edits it.
 */
#include "platform/data/DataSetModel.h"

namespace zelt::data {

DataSetModel::DataSetModel(DataSet* ds, QObject* parent)
    : QAbstractTableModel(parent)
    , ds_(ds) {
    rebuildMap();
    // `resetting_` keeps a second `aboutToReset`, arriving before `rowsReset`, from opening a
    // second model reset.
    connect(ds, &DataSet::aboutToReset, this, [this] {
        if (!resetting_) {
            resetting_ = true;
            beginResetModel();
        }
    });
    // `rowsReset` can come without a preceding `aboutToReset`; opening the reset here gives every
    // `endResetModel` its begin.
    connect(ds, &DataSet::rowsReset, this, [this] {
        if (!resetting_)
            beginResetModel();
        rebuildMap();
        resetting_ = false;
        endResetModel();
    });
    connect(ds, &DataSet::structureChanged, this, [this] { rebuildMap(); });
    // While controls are disabled, both halves of each pair are skipped. On `enableControls` the
    // data set either resets the views or emits `valuesChanged`.
    connect(ds, &DataSet::rowAboutToBeInserted, this, [this](int row) {
        if (!ds_->controlsDisabled())
            beginInsertRows({}, row, row);
    });
    connect(ds, &DataSet::rowInserted, this, [this](int) {
        if (!ds_->controlsDisabled())
            endInsertRows();
    });
    connect(ds, &DataSet::rowAboutToBeRemoved, this, [this](int row) {
        if (!ds_->controlsDisabled())
            beginRemoveRows({}, row, row);
    });
    connect(ds, &DataSet::rowRemoved, this, [this](int) {
        if (!ds_->controlsDisabled())
            endRemoveRows();
    });
    connect(ds, &DataSet::rowsAboutToBeFetched, this, [this](int first, int last) {
        if (!ds_->controlsDisabled())
            beginInsertRows({}, first, last);
    });
    connect(ds, &DataSet::rowsFetched, this, [this](int, int) {
        if (!ds_->controlsDisabled())
            endInsertRows();
    });
    // The changed cells are not known here, so the whole table is marked as changed.
    connect(ds, &DataSet::valuesChanged, this, [this] {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    // A row outside the model, such as -1 when the data set is empty, is ignored.
    connect(ds, &DataSet::rowChanged, this, [this](int row) {
        if (ds_->controlsDisabled() || row < 0 || row >= rowCount() || columnCount() == 0)
            return;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetModel::setColumns(QVector<Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    rebuildMap();
    endResetModel();
}

void DataSetModel::rebuildMap() {
    map_.clear();
    if (!ds_)
        return;
    // With no columns chosen, every field appears in order; three fields give the map 0, 1, 2.
    if (columns_.isEmpty()) {
        for (int i = 0; i < ds_->fieldCount(); ++i)
            map_.push_back(i);
        return;
    }
    // A chosen column whose field does not exist maps to -1. Such a column shows nothing and is
    // never editable.
    for (const Column& c : columns_)
        map_.push_back(ds_->fieldIndex(c.field));
}

int DataSetModel::fieldOf(int column) const {
    return column >= 0 && column < map_.size() ? map_[column] : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // A closed data set holds no rows; the rows of an open one are counted
    // as soon as they are in place (before the open has finished), so that
    // the reset that announced them shows them.
    if (parent.isValid() || !ds_)
        return 0;
    return ds_->fetchedCount();
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && ds_ && ds_->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        ds_->fetchMore();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(map_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // Rows past `fetchedCount` (for example one just removed) answer nothing rather than reading
    // past the held rows.
    if (!index.isValid() || !ds_ || index.row() >= rowCount())
        return {};
    // A valid `rowStyle` answer wins for colours and font; an invalid one falls through, and those
    // roles then end in the default case.
    if (rowStyle && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)) {
        const QVariant v = rowStyle(index.row(), role);
        if (v.isValid())
            return v;
    }
    const int f = fieldOf(index.column());
    if (f < 0)
        return {};
    const QVariant& v = ds_->cell(index.row(), f);
    switch (role) {
    case Qt::DisplayRole:
        // When columns are chosen, `map_` has one entry per column, so `index.column()` also
        // indexes `columns_`.
        if (!columns_.isEmpty() && columns_[index.column()].format)
            return columns_[index.column()].format(v);
        return variantToString(v);
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole: {
        if (!columns_.isEmpty() && columns_[index.column()].alignment)
            return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
        // Without a column alignment, Int and Float fields stand right and every other kind stands
        // left.
        const ValueKind k = ds_->fieldDef(f).kind;
        if (k == ValueKind::Int || k == ValueKind::Float)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // `flags` refuses missing fields and read-only columns, so `fieldOf` never gives `setCell` -1
    // here.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    ds_->setCell(index.row(), fieldOf(index.column()), value);
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The title of a column that sets its own alignment is centred, whatever that alignment is.
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section >= 0 &&
        section < columns_.size() && columns_[section].alignment)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!columns_.isEmpty())
        return section < columns_.size() ? QVariant(columns_[section].caption) : QVariant();
    const int f = fieldOf(section);
    return f >= 0 ? QVariant(ds_->fieldDef(f).name) : QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Read-only applies per column and to the whole model; either one removes `ItemIsEditable`.
    const bool colReadOnly = !columns_.isEmpty() && columns_[index.column()].readOnly;
    if (!readOnly_ && !colReadOnly && fieldOf(index.column()) >= 0)
        fl |= Qt::ItemIsEditable;
    return fl;
}

} // namespace zelt::data
