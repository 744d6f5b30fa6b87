/*
 * Holds a query's rows in memory behind a cursor and tracks their edits. Rows are either editable
 * Row records in rows_ or read-only packed rows that a RowSource fills on demand as the cursor or
 * views reach them. The state is Inactive, Browse, Edit or Insert. Post either writes a row at
 * once through the update object or, with cached updates, only marks it; applyUpdates later writes
 * every mark, and commitUpdates clears the marks or cancelUpdates undoes them. Signals keep bound
 * views in step, and the optional callbacks run at the matching points.
 */
#include "platform/data/DataSet.h"

#include "platform/data/Database.h"
#include "platform/data/UpdateSql.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace zelt::data {

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
    // While controls are off, any reset, insert, removal, fetch or structure change is remembered,
    // so enableControls sends a full reset instead of only a repaint.
    const auto moved = [this] {
        if (controlsDisabled_ > 0)
            rowsMovedWhileOff_ = true;
    };
    connect(this, &DataSet::aboutToReset, this, moved);
    connect(this, &DataSet::rowAboutToBeInserted, this, moved);
    connect(this, &DataSet::rowAboutToBeRemoved, this, moved);
    connect(this, &DataSet::rowsAboutToBeFetched, this, moved);
    connect(this, &DataSet::structureChanged, this, moved);
}

DataSet::~DataSet() = default;

// Each name asked for is cached exactly as given, with misses cached as -1. The first field that
// matches without regard to case wins, and the cache is dropped whenever the fields change.
int DataSet::fieldIndex(const QString& name) const {
    if (const auto known = indexOf_.constFind(name); known != indexOf_.cend())
        return *known;
    int found = -1;
    for (int i = 0; i < fields_.size() && found < 0; ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    if (indexOf_.size() >= 4096) // names made up at run time: never many, but never unbounded
        indexOf_.clear();
    indexOf_.insert(name, found);
    return found;
}

// An unknown name throws DatabaseError naming this data set rather than returning an invalid
// field.
Field DataSet::field(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return Field(this, i);
}

QVariant DataSet::value(const QString& name) const {
    return const_cast<DataSet*>(this)->field(name).value();
}
void DataSet::setValue(const QString& name, const QVariant& v) {
    field(name).setValue(v);
}

void DataSet::requireActive() const {
    if (state_ == DataSetState::Inactive)
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void DataSet::requireWritable() const {
    // Packed rows are read-only; an editable data set has packed_ null.
    if (packed_)
        throw DatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
}

void DataSet::setState(DataSetState s) {
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged();
}

void DataSet::setFields(QVector<FieldDef> fields) {
    emit aboutToReset();
    fields_ = std::move(fields);
    indexOf_.clear();
    emit structureChanged();
    emit rowsReset();
}

void DataSet::setContent(QVector<FieldDef> fields, QVector<Row> rows) {
    replaceContent(std::move(fields), std::move(rows), nullptr, nullptr);
}

void DataSet::setContent(QVector<FieldDef> fields, std::unique_ptr<PackedRows> rows,
                         std::unique_ptr<RowSource> more) {
    replaceContent(std::move(fields), {}, std::move(rows), std::move(more));
}

void DataSet::replaceContent(QVector<FieldDef> fields, QVector<Row> rows, std::unique_ptr<PackedRows> packed,
                             std::unique_ptr<RowSource> source) {
    emit aboutToReset();
    // The fields count as changed only if a name or kind differs position by position. Reopening
    // with the same columns keeps the name cache and sends no structureChanged, so views keep
    // their layout.
    const bool changed =
        fields.size() != fields_.size() ||
        !std::equal(fields.begin(), fields.end(), fields_.begin(), [](const FieldDef& a, const FieldDef& b) {
            return a.name == b.name && a.kind == b.kind;
        });
    fields_ = std::move(fields);
    if (changed)
        indexOf_.clear();
    rows_ = std::move(rows);
    packed_ = std::move(packed);
    source_ = std::move(source);
    // shown_ counts the packed rows views have been told of. Packed rows with no source to add
    // more are squeezed at once.
    shown_ = packed_ ? packed_->size() : 0;
    if (packed_ && !source_)
        packed_->squeeze();
    deleted_.clear();
    current_ = count() == 0 ? -1 : 0;
    bof_ = true;
    eof_ = count() == 0;
    if (changed)
        emit structureChanged();
    emit rowsReset();
}

void DataSet::setRows(QVector<Row> rows) {
    emit aboutToReset();
    rows_ = std::move(rows);
    packed_.reset();
    source_.reset();
    shown_ = 0;
    deleted_.clear();
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit rowsReset();
}

void DataSet::activate() {
    // The state is forced to Inactive first so that setState always emits stateChanged, even when
    // the set was already browsing.
    state_ = DataSetState::Inactive;
    setState(DataSetState::Browse);
    if (afterOpen)
        afterOpen(*this);
    emit currentChanged(current_);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::close() {
    // Closing a closed set sends no signals and skips afterClose.
    if (state_ == DataSetState::Inactive)
        return;
    emit aboutToReset();
    rows_.clear();
    packed_.reset();
    source_.reset();
    shown_ = 0;
    deleted_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    setState(DataSetState::Inactive);
    emit rowsReset();
    if (afterClose)
        afterClose(*this);
}

void DataSet::enableControls() {
    // Nested calls count down, and only the call that reaches zero acts; calls made at zero are
    // ignored.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
        if (!rowsMovedWhileOff_) {
            // The same rows with other values: the views repaint them and
            // follow the current row; nothing is laid out again.
            emit valuesChanged();
            emit currentChanged(current_);
            // A reset tells the bound controls the state as well.
            if (state_ != stateWhenOff_)
                emit stateChanged();
            return;
        }
        rowsMovedWhileOff_ = false;
        emit aboutToReset();
        emit rowsReset();
    }
}

int DataSet::recordCount() const {
    // Reads every remaining row from the source first, which is costly on a large result.
    const_cast<DataSet*>(this)->fetchAll();
    return count();
}

// Answers how many rows became visible. With 100 shown and the source giving 50 more, views hear
// of rows 100 to 149, shown_ becomes 150 and 50 is returned. When the source reports no more rows,
// or throws, it is dropped; a throw is passed on after the rows already read are signalled.
int DataSet::fetchMore(int rows) {
    if (!source_ || rows <= 0)
        return 0;
    const int first = shown_;
    bool more = false;
    std::exception_ptr failed;
    try {
        more = source_->read(*packed_, rows);
    } catch (...) {
        failed = std::current_exception(); // a failed source is not tried again on every scroll
    }
    if (!more)
        endFetch();
    // The rows read before a failure are shown all the same.
    const int last = packed_->size() - 1;
    if (last >= first) {
        emit rowsAboutToBeFetched(first, last);
        shown_ = last + 1;
        emit rowsFetched(first, last);
    }
    if (failed)
        std::rethrow_exception(failed);
    return last - first + 1;
}

void DataSet::fetchAll() {
    fetchMore(INT_MAX);
}

void DataSet::endFetch() {
    if (!source_)
        return;
    source_.reset();
    packed_->squeeze();
}

void DataSet::fetchTo(int row) {
    // Reads at least kFetchPacket rows per round until the row exists or the source runs out. With
    // 100 rows counted, asking for row 250 reads max(kFetchPacket, 151).
    while (source_ && row >= count())
        fetchMore(qMax(kFetchPacket, row - count() + 1));
}

// A pending edit is posted before moving, and the target is clamped into the rows. Moving to the
// current row sends no signal and skips afterScroll. Both bof and eof are cleared here, for first,
// last and next to set afterwards.
void DataSet::moveTo(int row) {
    requireActive();
    checkBrowseOrPost();
    fetchTo(row);
    if (count() == 0) {
        current_ = -1;
        bof_ = eof_ = true;
        return;
    }
    const int target = qBound(0, row, count() - 1);
    bof_ = eof_ = false;
    if (target == current_)
        return;
    current_ = target;
    emit currentChanged(current_);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::setRecNo(int row) {
    moveTo(row);
}

void DataSet::first() {
    moveTo(0);
    bof_ = true;
    eof_ = count() == 0;
}

void DataSet::last() {
    fetchAll();
    moveTo(count() - 1);
    eof_ = true;
    bof_ = count() == 0;
}

void DataSet::next() {
    fetchTo(current_ + 1);
    // Once no row follows, even after reading more, the cursor stays put and only eof is set. A
    // pending edit is still posted, as a move would do.
    if (current_ >= count() - 1) {
        checkBrowseOrPost();
        eof_ = true;
        return;
    }
    moveTo(current_ + 1);
    bof_ = false;
}

void DataSet::prior() {
    // On the first row, or with no rows, only bof is set.
    if (current_ <= 0) {
        checkBrowseOrPost();
        bof_ = true;
        return;
    }
    moveTo(current_ - 1);
    eof_ = false;
}

bool DataSet::locate(const QString& fieldName, const QVariant& value) {
    const int col = field(fieldName).index();
    for (int r = 0;; ++r) {
        fetchTo(r);
        if (r >= count())
            return false;
        const QVariant v = cell(r, col);
        // If either side is a string, both compare as text without regard to case, and a null cell
        // never matches; otherwise sameValue decides. Without a match, every row has been read and
        // the cursor has not moved.
        const bool equal =
            (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
                ? !v.isNull() && v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0
                : sameValue(v, value);
        if (equal) {
            moveTo(r);
            bof_ = eof_ = false;
            return true;
        }
    }
}

DataSet::Row& DataSet::currentRow() {
    return rows_[current_];
}

// Already editing is a no-op, and on an empty set it appends instead. The row is copied to
// editBackup_, which cancel restores and post compares against.
void DataSet::edit() {
    requireActive();
    requireWritable();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (rows_.isEmpty()) {
        append();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    editBackup_ = currentRow();
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void DataSet::startInsert(int at) {
    requireActive();
    requireWritable();
    // A pending edit is posted first. The position is clamped, so any value past the end appends.
    checkBrowseOrPost();
    if (beforeInsert)
        beforeInsert(*this);
    Row row;
    row.values.resize(fields_.size());
    row.status = UpdateStatus::Inserted;
    at = qBound(0, at, int(rows_.size()));
    emit rowAboutToBeInserted(at);
    rows_.insert(at, row);
    insertedAt_ = at;
    current_ = at;
    bof_ = eof_ = false;
    emit rowInserted(at);
    state_ = DataSetState::Insert;
    emit stateChanged();
    emit currentChanged(current_);
    // onNewRecord runs in the Insert state, with the new row in place and current, so it can set
    // defaults.
    if (onNewRecord)
        onNewRecord(*this);
    if (afterInsert)
        afterInsert(*this);
}

void DataSet::insert() {
    startInsert(current_ < 0 ? 0 : current_);
}
void DataSet::append() {
    startInsert(int(rows_.size()));
}

void DataSet::post() {
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    bool accepted = true;
    // A listener can clear accepted to veto the post. AbortError then leaves the row in its edit
    // or insert state.
    emit aboutToPost(&accepted);
    if (!accepted)
        throw AbortError();
    if (beforePost)
        beforePost(*this);
    Row& row = currentRow();
    // Only an unmodified row is checked. Unchanged values leave it Unmodified with nothing
    // written, while a row already Modified or Inserted keeps its first old values.
    if (state_ == DataSetState::Edit && row.status == UpdateStatus::Unmodified) {
        if (row.values != editBackup_.values) {
            row.old = editBackup_.values;
            row.status = UpdateStatus::Modified;
        }
    }
    const DataSetState was = state_;
    if (!cachedUpdates_) {
        // A live data set writes each posted row at once; without an update
        // object (a memory table) the posted row simply is the row.
        const UpdateStatus st = row.status;
        if (updateObject_ && st != UpdateStatus::Unmodified)
            applyRow(row, st);
        row.status = UpdateStatus::Unmodified;
        row.old.clear();
    }
    Q_UNUSED(was);
    insertedAt_ = -1;
    editBackup_ = Row();
    setState(DataSetState::Browse);
    emit rowChanged(current_);
    if (afterPost)
        afterPost(*this);
}

// Cancelling an insert removes the new row and clamps the cursor, and cancelling an edit restores
// the backup. In Browse nothing happens and afterCancel is skipped.
void DataSet::cancel() {
    if (state_ == DataSetState::Insert) {
        const int at = insertedAt_ >= 0 ? insertedAt_ : current_;
        emit rowAboutToBeRemoved(at);
        rows_.remove(at);
        insertedAt_ = -1;
        setState(DataSetState::Browse);
        emit rowRemoved(at);
        current_ = rows_.isEmpty() ? -1 : qMin(at, int(rows_.size()) - 1);
        eof_ = bof_ = rows_.isEmpty();
        emit currentChanged(current_);
    } else if (state_ == DataSetState::Edit) {
        currentRow() = editBackup_;
        editBackup_ = Row();
        setState(DataSetState::Browse);
        emit rowChanged(current_);
    } else {
        return;
    }
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::remove() {
    requireActive();
    requireWritable();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    // An edit is cancelled first, so a deleted row keeps its values as read rather than
    // half-edited ones.
    if (state_ == DataSetState::Edit)
        cancel();
    if (rows_.isEmpty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (beforeDelete)
        beforeDelete(*this);
    Row row = rows_[current_];
    // A row that was never written is just dropped. A live set with an update object deletes at
    // once; with cached updates, the row waits in deleted_.
    if (row.status != UpdateStatus::Inserted) {
        if (!cachedUpdates_ && updateObject_)
            applyRow(row, UpdateStatus::Deleted);
        else if (cachedUpdates_) {
            if (row.old.isEmpty())
                row.old = row.values;
            row.status = UpdateStatus::Deleted;
            // deletedAt is the row's place among the read rows: deleting B from [A, new row, B]
            // records 1.
            row.deletedAt = int(std::count_if(rows_.cbegin(), rows_.cbegin() + current_, [](const Row& r) {
                return r.status != UpdateStatus::Inserted;
            }));
            deleted_.push_back(row);
        }
    }
    const int at = current_;
    emit rowAboutToBeRemoved(at);
    rows_.remove(at);
    emit rowRemoved(at);
    current_ = rows_.isEmpty() ? -1 : qMin(at, int(rows_.size()) - 1);
    eof_ = rows_.isEmpty() || at >= rows_.size();
    bof_ = rows_.isEmpty();
    emit currentChanged(current_);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::checkBrowseOrPost() {
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        post();
}

void DataSet::fieldChanged(int column) {
    emit rowChanged(current_);
    if (onFieldChange)
        onFieldChange(*this, Field(this, column));
}

QVector<QVariant> DataSet::rowValues(int row) const {
    if (!packed_)
        return rows_[row].values;
    QVector<QVariant> values;
    values.reserve(fields_.size());
    for (int c = 0; c < fields_.size(); ++c)
        values << packed_->value(row, c);
    return values;
}

// Old values come from row.old if present, then null for an inserted row, then the edit backup for
// the row being edited, else the current values. Packed rows have no history.
QVariant DataSet::oldCell(int row, int column) const {
    if (packed_)
        return cell(row, column);
    const Row& r = rows_[row];
    if (!r.old.isEmpty())
        return r.old[column];
    if (r.status == UpdateStatus::Inserted)
        return {};
    if (state_ == DataSetState::Edit && row == current_ && !editBackup_.values.isEmpty())
        return editBackup_.values[column];
    return r.values[column];
}

void DataSet::setCell(int row, int column, const QVariant& value) {
    if (row != current_)
        moveTo(row);
    edit();
    Field(this, column).setValue(value);
}

bool DataSet::updatesPending() const {
    if (!deleted_.isEmpty())
        return true;
    for (const Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified)
            return true;
    return false;
}

UpdateStatus DataSet::updateStatus() const {
    if (current_ < 0 || packed_)
        return UpdateStatus::Unmodified;
    return rows_[current_].status;
}

void DataSet::applyRow(Row& row, UpdateStatus status) {
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("%1: no update object to write the changes").arg(objectName()));
    // A row without saved old values uses its current values as both.
    const QVector<QVariant>& old = row.old.isEmpty() ? row.values : row.old;
    const QVariant key = updateObject_->apply(status, fields_, row.values, old);
    if (key.isNull())
        return;
    // A non-null answer, such as a key the server made for an insert, is stored in the key field,
    // converted to that field's kind.
    const int k = fieldIndex(updateObject_->keyField());
    if (k >= 0)
        row.values[k] = coerceValue(key, fields_[k].kind);
}

void DataSet::applyUpdates() {
    requireActive();
    checkBrowseOrPost();
    if (!updatesPending())
        return;
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("%1: no update object to write the changes").arg(objectName()));
    Database* db = updateObject_->database();
    // Refuses to write the same set twice in one transaction of that database.
    if (db && db->hasApplied(this))
        throw DatabaseError(
            QStringLiteral("%1: the changes were already written in this transaction").arg(objectName()));
    {
        updateObject_->beginApply();
        struct End {
            UpdateSql* u;
            ~End() { u->endApply(); }
        } end{updateObject_};
        // Deletions go first, then changed and inserted rows in order. Inserted rows are signalled
        // so views show their new keys. Statuses stay set for commitUpdates or cancelUpdates to
        // settle.
        for (Row& r : deleted_)
            applyRow(r, UpdateStatus::Deleted);
        for (int i = 0; i < rows_.size(); ++i) {
            Row& r = rows_[i];
            if (r.status == UpdateStatus::Unmodified)
                continue;
            applyRow(r, r.status);
            if (r.status == UpdateStatus::Inserted)
                emit rowChanged(i);
        }
    }
    if (db)
        db->noteApplied(this);
}

// Drops every mark and old value, so the rows as they stand become the rows as read.
void DataSet::commitUpdates() {
    deleted_.clear();
    for (Row& r : rows_) {
        r.status = UpdateStatus::Unmodified;
        r.old.clear();
    }
}

void DataSet::cancelUpdates() {
    if (packed_)
        return; // a read-only data set has nothing to undo
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        cancel();
    emit aboutToReset();
    QVector<Row> kept;
    kept.reserve(rows_.size() + deleted_.size());
    for (Row& r : rows_) {
        if (r.status == UpdateStatus::Inserted)
            continue;
        if (r.status == UpdateStatus::Modified)
            r.values = r.old;
        r.old.clear();
        r.status = UpdateStatus::Unmodified;
        kept.push_back(std::move(r));
    }
    // Undone in reverse order, each deleted row goes back to the place it
    // had among the read rows when it was deleted: the rows as read.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Row r = std::move(*it);
        r.values = r.old;
        r.old.clear();
        r.status = UpdateStatus::Unmodified;
        // Reading [A, B, C] and deleting B then C records both at 1. Undoing C first gives [A, C],
        // then B at 1 gives [A, B, C]. A place past the end appends.
        const int at = r.deletedAt < 0 ? int(kept.size()) : qMin(r.deletedAt, int(kept.size()));
        r.deletedAt = -1;
        kept.insert(at, std::move(r));
    }
    deleted_.clear();
    rows_ = std::move(kept);
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit rowsReset();
    emit currentChanged(current_);
}

} // namespace zelt::data
