#pragma once

#include "platform/data/Database.h"
#include "platform/data/Dialect.h"
#include "platform/data/Params.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVector>

#include <functional>

struct sqlite3_value;

namespace zelt::data {

// One prepared statement on a connection: named parameters bound by name
// (a name used twice gets the same value twice), errors raised as
// DatabaseError, result values converted to the program's types.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return sql_; }
    const QStringList& paramNames() const { return names_; }

    // Asks for the result in one piece, before exec(): a server then sends
    // it at once instead of row by row, which costs less per row. For a
    // result of moderate size that is read to its end; the embedded engine
    // reads its rows as they are made either way.
    void readWhole();

    void bind(const std::function<QVariant(const QString&)>& valueOf);
    void bind(const ParamList& params);
    // The value of the i-th parameter of paramNames().
    void bindValue(int i, const QVariant& value);
    void exec();

    int columnCount() const { return int(columns_.size()); }
    const QStringList& columnNames() const { return columns_; }
    ValueKind columnKind(int i) const { return kinds_[i]; }
    // Reads a column as the kind its reader declares (an expression column
    // has no declared type of its own).
    void setColumnKind(int i, ValueKind kind) { kinds_[i] = kind; }
    // The next row; false after the last. A row the engine cannot produce
    // (an overflow, an I/O error, a busy or damaged page) raises: the caller
    // never takes the rows read so far for the whole result.
    bool next();
    QVariant value(int column) const;
    // The value as the driver gives it, before the conversion to the
    // column's kind: enough to tell whether two reads of a row differ.
    QVariant rawValue(int column) const;
    // A number column read straight, for statements that hand over many
    // rows of numbers: what value() would give, without its conversions.
    // Null reads as 0.
    double number(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;
    int rowsAffected() const { return onEngine_ ? 0 : query_.numRowsAffected(); }
    // The row id the engine gave the row this insert wrote (see
    // Dialect::rowIdColumnSql); null when none.
    QVariant lastInsertId() const { return onEngine_ ? QVariant() : query_.lastInsertId(); }

    // The connection is closing: the engine statement is finalized, and the
    // rows not read yet are not read.
    void releaseEngine();

private:
    [[noreturn]] void fail();
    [[noreturn]] void fail(const QSqlError& error);
    bool nextNative();
    void prepareOnEngine(sqlite3* engine);
    void execOnEngine();

    Database& db_;
    QString sql_;
    QStringList names_;
    QSqlQuery query_;
    QString direct_;      // the statement text when it is run without preparing
    QString prepared_;    // the text prepared, for the next statement of that text
    bool reused_ = false; // prepared by an earlier statement of that text
    bool failed_ = false;
    QStringList columns_;
    QVector<ValueKind> kinds_;
    // On the embedded engine the rows after the first are read from the
    // engine's own statement: its texts come as they are stored (UTF-8),
    // without the driver's conversion to UTF-16 inside the engine and its
    // copy of every row. The driver has read the first row in exec() and
    // hands it over itself.
    sqlite3_stmt* native_ = nullptr;
    // A reading statement of the embedded engine is prepared on the engine
    // itself and owned here (the driver is not involved): kept by the
    // connection for the next statement of its text, and every row read
    // from native_.
    EngineStatement owned_;
    bool onEngine_ = false;
    bool firstRead_ = false; // the driver's first row has been handed over
    bool firstRow_ = false;  // exec() found a first row on owned_
    bool nativeRow_ = false; // the current row is read from native_
    bool done_ = false;      // the last row has been read
    // A row's value read from native_, of the engine's type given.
    QVariant nativeValue(int column, sqlite3_value* cell, int type) const;
    // Per column, the last text read from native_ as the engine held it and
    // as made: a text the row before had too (a unit, a warehouse, a flag)
    // is shared, not made again.
    struct LastText {
        QByteArray bytes;
        QVariant value;
    };
    mutable QVector<LastText> lastTexts_;
};

} // namespace zelt::data
