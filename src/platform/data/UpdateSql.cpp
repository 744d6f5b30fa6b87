/*
 * Turns one data-set row change into SQL and runs it: three statement texts (insert, modify,
 * delete) are kept as lines, and apply() picks the one for the row's status, binds each named
 * parameter to a field of the row and executes it. Between beginApply() and endApply() each
 * status's statement is prepared once and reused row after row; outside that window a statement
 * lives for one call only. An insert hands back the new row's key, either from an added RETURNING
 * clause or from the connection's row id, and a modify or delete that touches no row raises
 * DatabaseError.
 */
#include "platform/data/UpdateSql.h"

#include "platform/data/Database.h"
#include "platform/data/Statement.h"

#include <QRegularExpression>

namespace zelt::data {

namespace {
// Split on '\n' only; statementFor() joins the lines back with '\n', so the text run is the text
// set.
QStringList toLines(const QString& sql) {
    return sql.split(QLatin1Char('\n'));
}

// Field names match without regard to case; the first match wins, and -1 means no field has that
// name.
int findField(const QVector<FieldDef>& fields, QStringView name) {
    for (int i = 0; i < fields.size(); ++i)
        if (QStringView(fields[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

UpdateSql::UpdateSql(Database* db, const QString& name, QObject* parent)
    : QObject(parent)
    , db_(db) {
    setObjectName(name);
}

UpdateSql::~UpdateSql() = default;

void UpdateSql::setInsertSql(const QString& sql) {
    insert_ = toLines(sql);
}
void UpdateSql::setModifySql(const QString& sql) {
    modify_ = toLines(sql);
}
void UpdateSql::setDeleteSql(const QString& sql) {
    delete_ = toLines(sql);
}

// Clearing here drops statements kept from an earlier batch, so a text set between batches is used
// by the next one; a text set during a batch is not, as the slot already holds a statement.
void UpdateSql::beginApply() {
    applying_ = true;
    prepared_.clear();
}

void UpdateSql::endApply() {
    applying_ = false;
    prepared_.clear();
}

// The text is returned unchanged when there is no key field, the data set lacks it, the text does
// not begin with INSERT INTO and a plain table name, or it already returns something. Example: key
// ID and "INSERT INTO Items (...) VALUES (...);" gives "INSERT INTO Items (...) VALUES (...)
// RETURNING ID".
QString UpdateSql::insertText(const QString& sql, const QVector<FieldDef>& fields, bool& keyIsRowId) {
    keyIsRowId = false;
    if (keyField_.isEmpty() || findField(fields, keyField_) < 0)
        return sql;
    static const QRegularExpression target(QStringLiteral("^INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression returning(QStringLiteral("\\bRETURNING\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = target.match(sql);
    if (!m.hasMatch() || returning.match(sql).hasMatch())
        return sql;
    // The catalogue is asked once per table and key, not on every save.
    const QString table = m.captured(1);
    // The cached answer is keyed on both table and key field, so changing either asks again.
    if (keyTable_ != table || keyChecked_ != keyField_) {
        keyTable_ = table;
        keyChecked_ = keyField_;
        tableHasKey_ = db_->hasColumn(table, keyField_);
        const QString rowId = db_->dialect().rowIdColumnSql();
        keyIsRowId_ = tableHasKey_ && !rowId.isEmpty() &&
                      db_->scalar(rowId, {{QStringLiteral("TableName"), table},
                                          {QStringLiteral("ColumnName"), keyField_}})
                          .isValid();
    }
    if (!tableHasKey_)
        return sql;
    // A key that is the engine's row id is read from the connection: a
    // clause that hands it back costs the embedded engine a table of its
    // own for every row.
    keyIsRowId = keyIsRowId_;
    if (keyIsRowId)
        return sql;
    QString text = sql;
    // Trailing semicolons go first, or the RETURNING clause would follow the end of the statement.
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text + QStringLiteral(" RETURNING ") + keyField_;
}

UpdateSql::Prepared& UpdateSql::statementFor(UpdateStatus status, const QVector<FieldDef>& fields,
                                             Prepared& local) {
    // While a data set applies its rows, each statement is prepared once and
    // its parameters are matched to the fields once.
    Prepared& slot = applying_ ? prepared_[int(status)] : local;
    if (slot.statement)
        return slot;
    const QStringList& lines = status == UpdateStatus::Inserted   ? insert_
                               : status == UpdateStatus::Modified ? modify_
                                                                  : delete_;
    QString sql = lines.join(QLatin1Char('\n')).trimmed();
    if (sql.isEmpty())
        throw DatabaseError(QStringLiteral("%1: no SQL statement available").arg(objectName()));
    if (!db_->isOpen())
        db_->open();
    bool keyIsRowId = false;
    if (status == UpdateStatus::Inserted)
        sql = insertText(sql, fields, keyIsRowId);
    auto statement = std::make_unique<Statement>(*db_, sql);
    QVector<int> field;
    QVector<bool> old;
    // A name such as OLD_Price binds the value Price had when read; if no field Price exists, the
    // whole name OLD_Price is looked up as a field instead. Any name left unmatched raises.
    for (const QString& name : statement->paramNames()) {
        int i = -1;
        bool asRead = false;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            i = findField(fields, QStringView(name).mid(4));
            asRead = i >= 0;
        }
        if (i < 0)
            i = findField(fields, name);
        if (i < 0)
            throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name),
                                statement->sql());
        field << i;
        old << asRead;
    }
    // The slot is filled only after every name matched, so a failure leaves it empty and the next
    // call prepares again.
    slot = {std::move(statement), std::move(field), std::move(old), keyIsRowId};
    return slot;
}

QVariant UpdateSql::apply(UpdateStatus status, const QVector<FieldDef>& fields,
                          const QVector<QVariant>& values, const QVector<QVariant>& old) {
    if (!db_)
        throw DatabaseError(QStringLiteral("%1: no database").arg(objectName()));
    if (status == UpdateStatus::Unmodified)
        return {};
    Prepared local;
    const Prepared& p = statementFor(status, fields, local);
    Statement& st = *p.statement;
    // The old values are indexed by field like the current ones, so both vectors must follow the
    // order of fields.
    for (int i = 0; i < p.field.size(); ++i)
        st.bindValue(i, p.old[i] ? old[p.field[i]] : values[p.field[i]]);
    st.exec();
    // An insert that wrote no row (a conflict clause let it go) has no key:
    // the connection would still name the row written before it.
    if (status == UpdateStatus::Inserted && p.keyIsRowId)
        return st.rowsAffected() > 0 ? st.lastInsertId() : QVariant();
    // The key is the first column of the first row the RETURNING clause gives back; the result is
    // null when there is no column or no row.
    if (status == UpdateStatus::Inserted)
        return st.columnCount() > 0 && st.next() ? st.value(0) : QVariant();
    // Zero rows means the WHERE clause, built from the values as read, no longer matches the
    // stored row.
    if (st.rowsAffected() == 0) {
        db_->noteStatementFailed();
        throw DatabaseError(
            QStringLiteral("Couldn't perform the edit because another user changed the record. (%1: the %2 "
                           "found no row as it was read)")
                .arg(objectName(),
                     status == UpdateStatus::Deleted ? QStringLiteral("delete") : QStringLiteral("modify")),
            st.sql());
    }
    return {};
}

} // namespace zelt::data
