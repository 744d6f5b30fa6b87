#pragma once

#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/PackedRows.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace zelt::data {

class DataSet;
class UpdateSql;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

struct FieldDef {
    QString name;
    ValueKind kind = ValueKind::Raw;
    int size = 0;
};

// A field of the current record, by position; cheap to copy.
class Field {
public:
    Field(DataSet* ds, int index)
        : ds_(ds)
        , index_(index) {}

    const QString& name() const;
    ValueKind kind() const;
    int index() const { return index_; }

    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

    void setValue(const QVariant& value) const;
    void clear() const { setValue(QVariant()); }
    // True when setValue(value) would leave the field as it is.
    bool holds(const QVariant& value) const;

private:
    static bool sameAs(const QVariant& cell, const QVariant& coerced);
    // The current cell where the data set holds it as a variant (rows it can
    // edit), read in place: the typed reads of a pass over many lines take
    // no copy. Null for a packed row or no current row.
    const QVariant* heldCell() const;
    static qint64 largeIntOf(const QVariant& v);

    DataSet* ds_;
    int index_;
};

// Rows held on the client, a current record, edit and insert states and
// cached updates that an UpdateSql writes to the database. The common part
// of queries and memory tables.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(const QString& name = {}, QObject* parent = nullptr);
    ~DataSet() override;

    // ---- structure
    int fieldCount() const { return int(fields_.size()); }
    const FieldDef& fieldDef(int i) const { return fields_[i]; }
    int fieldIndex(const QString& name) const; // -1 when absent; ignores case
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    Field field(const QString& name); // a DatabaseError when absent
    Field fieldByName(const QString& name) { return field(name); }
    Field field(int i) { return Field(this, i); }
    QVariant value(const QString& name) const;
    void setValue(const QString& name, const QVariant& value);

    // ---- state and navigation
    bool isActive() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    // Every row: a read-only data set first reads the rest of its rows
    // (which changes what it holds, not what it is).
    int recordCount() const;
    bool isEmpty() const { return count() == 0; }
    int recNo() const { return current_; } // 0-based, -1 when empty
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Finds the first row whose field equals the value (texts without regard
    // to case); moves there and answers true, or stays and answers false.
    bool locate(const QString& fieldName, const QVariant& value);

    // ---- rows read as they are needed
    // A read-only data set (see Query::setFetchOnDemand) holds its rows
    // packed and reads further rows from its source when they are needed:
    // when a view asks, or moving, locating or counting goes past the rows
    // held. It cannot be edited.
    static constexpr int kFetchPacket = 100;
    // Where a read-only data set gets its further rows from.
    class RowSource {
    public:
        virtual ~RowSource() = default;
        // Appends up to that many rows; false when there are no more.
        virtual bool read(PackedRows& into, int rows) = 0;
    };

    bool isReadOnly() const { return packed_ != nullptr; }
    int fetchedCount() const { return count(); }
    bool canFetchMore() const { return source_ != nullptr; }
    // Reads up to that many more rows; answers how many came.
    int fetchMore(int rows = kFetchPacket);
    void fetchAll();
    // Keeps the rows read so far and lets the rest go, so that nothing
    // stays open on the connection (a search that has been closed).
    void endFetch();
    // The memory the rows of a read-only data set take.
    qint64 packedBytes() const { return packed_ ? packed_->bytesHeld() : 0; }

    // ---- editing
    void edit();
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void post();
    void cancel();
    void remove();
    void checkBrowseOrPost(); // posts a pending edit, as moving away does

    // ---- cached updates
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on) { cachedUpdates_ = on; }
    void setUpdateObject(UpdateSql* u) { updateObject_ = u; }
    UpdateSql* updateObject() const { return updateObject_; }
    bool updatesPending() const;
    UpdateStatus updateStatus() const;
    // Writes every changed row through the update object: deletions first,
    // then the rows in their order. A new row takes the key the database
    // gave it. Raises the first error; the cache is then still pending, so
    // the user can try again after the rollback. Inside a transaction the
    // cache becomes the stored state when the transaction commits (outside
    // one, at once); writing it a second time before that is refused, so a
    // document is never stored twice.
    void applyUpdates();
    // The cache becomes the stored state (done by the commit; harmless
    // when called again).
    void commitUpdates();
    // Back to the rows as they were read.
    void cancelUpdates();

    // ---- raw access for models and for the update object
    QVariant cell(int row, int column) const {
        return packed_ ? packed_->value(row, column) : rows_[row].values[column];
    }
    QVariant oldCell(int row, int column) const;
    // A row's values as they stand, shared with the data set until either
    // changes: keeping many rows so copies no values.
    QVector<QVariant> rowValues(int row) const;
    void setCell(int row, int column, const QVariant& value); // moves to the row, edits, sets

    // ---- events, named after the original's
    std::function<void(DataSet&)> afterOpen, afterClose, afterScroll, beforePost, afterPost, onNewRecord,
        beforeInsert, afterInsert, beforeEdit, afterEdit, beforeDelete, afterDelete, afterCancel;
    std::function<void(DataSet&, Field)> onFieldChange;

    void close();
    // While disabled, attached views are not told of each change; enabling
    // tells them once (a form filling many lines by program).
    void disableControls() {
        if (controlsDisabled_++ == 0) {
            rowsMovedWhileOff_ = false;
            stateWhenOff_ = state_;
        }
    }
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

signals:
    // Before a pending edit is posted (by post() or by moving away): bound
    // controls write what the user typed but has not left yet. A listener
    // that refuses the value sets *accepted to false; the post then stops
    // with an AbortError, the user having been told already.
    void aboutToPost(bool* accepted);
    // Models follow the rows through these pairs.
    void aboutToReset();
    void rowAboutToBeInserted(int row);
    void rowAboutToBeRemoved(int row);
    void structureChanged();
    void rowsReset();
    // Controls enabled again after values (not rows) changed meanwhile.
    void valuesChanged();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    // Rows read by fetchMore, added at the end.
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched(int first, int last);
    void currentChanged(int row);
    void stateChanged();

protected:
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> old; // the values as read, kept from the first change on
        UpdateStatus status = UpdateStatus::Unmodified;
        int deletedAt = -1; // a deleted row: its place among the read rows then
    };

    void setFields(QVector<FieldDef> fields);
    void setRows(QVector<Row> rows);
    void setContent(QVector<FieldDef> fields, QVector<Row> rows);
    // Read-only content: the rows read so far and the source of the rest.
    void setContent(QVector<FieldDef> fields, std::unique_ptr<PackedRows> rows,
                    std::unique_ptr<RowSource> more);
    void activate(); // after the rows are in place: Browse, first row, afterOpen
    QVector<Row>& rows() { return rows_; }
    // Writes one row; a new row takes the key the database gave it.
    virtual void applyRow(Row& row, UpdateStatus status);

private:
    friend class Field;
    void setState(DataSetState s);
    void requireActive() const;
    void requireWritable() const;
    int count() const { return packed_ ? shown_ : int(rows_.size()); }
    // Fetches until the row is held or the source has no more.
    void fetchTo(int row);
    void replaceContent(QVector<FieldDef> fields, QVector<Row> rows, std::unique_ptr<PackedRows> packed,
                        std::unique_ptr<RowSource> source);
    void moveTo(int row);
    void startInsert(int at);
    void fieldChanged(int column);
    Row& currentRow();

    QVector<FieldDef> fields_;
    // Each spelling of a field name asked for, with its field (-1 when
    // absent): a form asks for the same few names on every line.
    mutable QHash<QString, int> indexOf_;
    QVector<Row> rows_;
    QVector<Row> deleted_;               // rows removed from the cache, still to be deleted in the database
    std::unique_ptr<PackedRows> packed_; // the rows of a read-only data set, instead of rows_
    std::unique_ptr<RowSource> source_;  // while a read-only data set has more rows to read
    int shown_ = 0;                      // packed rows announced to the views
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    Row editBackup_;
    int insertedAt_ = -1;
    bool cachedUpdates_ = false;
    UpdateSql* updateObject_ = nullptr;
    int controlsDisabled_ = 0;
    // Rows came, went or were read again while controls were disabled: the
    // views are reset when they are enabled; otherwise only told that
    // values changed.
    bool rowsMovedWhileOff_ = false;
    // The state when they were disabled: bound controls are told of the
    // state the data set is in when they come back, if it is another.
    DataSetState stateWhenOff_ = DataSetState::Inactive;
};

// Conversions shared by fields, parameters and models.
QString variantToString(const QVariant& v);
double variantToFloat(const QVariant& v);
bool sameValue(const QVariant& a, const QVariant& b);
// A value as a field of that kind holds it; text that does not convert
// raises the run-time's conversion error.
QVariant coerceValue(const QVariant& v, ValueKind kind);

} // namespace zelt::data
