#pragma once

#include "platform/data/ColumnType.h"
#include "platform/data/DataError.h"
#include "platform/data/Server.h"
#include "platform/data/SqlText.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QSqlDatabase;
struct sqlite3;

namespace zelt::data {

// The embedded engine's own connection behind a Qt connection; null for a
// server's.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// How a column's stored value becomes the value the program reads, decided
// once per result column.
enum class ValueKind { Raw, Int, Float, Text, Date, DateTime, Blob };

// What one engine does differently. Asked by the layer and by the schema,
// never by forms: statements are written once in the subset both engines
// accept, using YEAR(), MONTH(), DAY() and GETDATE() like the original server
// where they need them (both engines provide those functions).
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;
    virtual QString driverName() const = 0;

    // DDL of a column type; ColType::Id gives the identity primary key.
    virtual QString typeSql(ColType type, int size) const = 0;
    // A column's own check, beyond what its type enforces; empty when the
    // engine's type already refuses what does not belong (a text in a
    // number column, a 64-bit value in a 32-bit column, a text that is not
    // a date in a date column).
    virtual QString columnCheckSql(ColType type, const QString& column) const = 0;
    // Statements that keep a table's stored values exact where the engine's
    // type does not: amounts rounded to the six decimals of the money type,
    // dates stored as dates and date-times as date-times, whatever the
    // caller bound. Made anew whenever the table's columns change.
    struct Column {
        QString name;
        ColType type;
    };
    virtual QStringList exactValueSql(const QString& table, const QVector<Column>& columns) const = 0;

    // Statements that prepare a new database for our statements (extensions,
    // the original server's functions).
    virtual QStringList setupSql() const = 0;
    // Statements that bring the text columns of a database made by an older
    // program (or written by another tool) to the order and case rules of
    // typeSql, their indexes included; they change nothing in a database
    // that follows them.
    virtual QStringList textOrderUpgradeSql() const = 0;

    // How the driver takes the placeholders of a prepared statement.
    virtual ParamStyle paramStyle() const = 0;

    virtual QString beginSql() const = 0;
    // True when a failed statement leaves the open transaction unusable (it
    // can then only be rolled back, whatever COMMIT answers).
    virtual bool failureAbortsTransaction() const = 0;
    // One row, one column: the identity most recently generated on the
    // connection, null when none.
    virtual QString lastIdentitySql() const = 0;
    // Parameters :TableName, :ColumnName; a row when the column exists. Names
    // are compared trimmed and upper-cased.
    virtual QString columnExistsSql() const = 0;
    // Every column of every table and view: rows of (table name, column name).
    virtual QString allColumnsSql() const = 0;
    // Parameter :TableName; a row when the table or view exists.
    virtual QString tableExistsSql() const = 0;

    // An expression that writes the value of a number expression as text
    // with exactly that many decimals, halves away from zero, without group
    // separators: "12.50", "-2.68", "0.00" (also for -0.001). Null stays
    // null. The expression may be written more than once: give a column or
    // a short expression. Stands in for the original server's
    // Convert(Char(28), Convert(Decimal(28,2), ...)).
    virtual QString decimalTextSql(const QString& number, int decimals) const = 0;

    // True when the engine runs in the program's own process: handing a row
    // to the program costs about what adding it up inside the engine costs,
    // so a statement may leave the adding up to the program and spare the
    // engine its sort. A server adds rows up where they are and sends less.
    virtual bool inProcess() const = 0;

    // Parameters :TableName, :ColumnName; a row when the column is the key
    // the engine keeps for every row of the table (SQLite's row id): the key
    // of a row just inserted is then at hand on the connection, and the
    // insert need not hand it back. Empty when the engine has none.
    virtual QString rowIdColumnSql() const = 0;

    // A subquery of one integer column, "value", over a list of integers
    // bound as one text parameter written by integerListText: a list of any
    // length in one statement, as in "P.Id IN (" + integerListSql(":Ids") + ")".
    virtual QString integerListSql(const QString& param) const = 0;
    static QString integerListText(const QVector<qint64>& values);

    // Called after every connect, before any statement of the program.
    virtual void afterOpen(QSqlDatabase& db) const = 0;

    // A value as the driver should bind it.
    virtual QVariant toDb(const QVariant& value) const = 0;
    // The kind of a result column, from what the driver reports.
    virtual ValueKind kindOf(const QString& declaredType, int metaTypeId) const = 0;
    static QVariant fromDb(const QVariant& value, ValueKind kind);

    // The engine's error in the wording of the original server where the
    // program recognises that wording, followed by the engine's own text.
    // The statement, when known, tells a broken reference on insert or
    // update from one on delete where the engine words both alike.
    virtual QString translateError(const QSqlError& error, const QString& statement = {}) const = 0;

    static std::unique_ptr<Dialect> create(Engine engine);
};

} // namespace zelt::data
