#include "platform/data/Statement.h"

#include "platform/data/Database.h"
#include "platform/data/SqlText.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace zelt::data {

namespace {

// The double nearest to the value written with 15 significant digits. A
// value whose shortest text has no more digits is that value already (most
// amounts, quantities and prices); the rest is written with 15 digits and
// read back, without a text object.
double toFifteenDigits(double d) {
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, d);
    int digits = 0;
    for (const char* c = text; c != written.ptr && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9';
    if (digits <= 15)
        return d;
    written = std::to_chars(text, text + sizeof text, d, std::chars_format::general, 15);
    double back = d;
    std::from_chars(text, written.ptr, back);
    return back;
}

// What every engine must receive alike. A number that is not finite is
// refused by one engine and stored as NULL or as itself by the other, so it
// never reaches either; a finite one loses the binary noise beyond its
// fifteenth digit. A null text is the empty text: Qt would bind a null
// QString as NULL while the data set shows it as empty.
QVariant checkedValue(const QString& name, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(v.toDouble()))
            throw DatabaseError(QStringLiteral("'%1' is not a valid floating point value (parameter %2)")
                                    .arg(v.toString(), name));
        // The decimal the program meant: 0.1 + 0.2 is sent as 0.3, so that
        // it is stored and compared as the literal 0.3 on every engine.
        return toFifteenDigits(v.toDouble());
    case QMetaType::QString:
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    default:
        return v;
    }
}

// The engine's own statement behind a query of the embedded store; null on
// a server.
sqlite3_stmt* nativeStatement(const QSqlQuery& query, const Dialect& dialect) {
    if (dialect.engine() != Engine::Sqlite || !query.isSelect())
        return nullptr;
    const QVariant h = query.result()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(h.constData());
    return nullptr;
}

} // namespace

Statement::Statement(Database& db, const QString& sql)
    : db_(db)
    , sql_(sql)
    , query_(db.connection()) {
    ParsedSql parsed = parseNamedParams(sql, db.dialect().paramStyle());
    names_ = std::move(parsed.names);
    query_.setForwardOnly(true);
    query_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // A statement without parameters runs as it is: PostgreSQL cannot
    // prepare DDL, and there is nothing to bind.
    if (names_.isEmpty()) {
        direct_ = parsed.positional;
        return;
    }
    prepared_ = std::move(parsed.positional);
    if (std::optional<QSqlQuery> kept = db.takePrepared(prepared_)) {
        query_ = std::move(*kept);
        reused_ = true;
        // Nothing bound for the earlier run is sent with this one.
        for (int i = 0; i < names_.size(); ++i)
            query_.bindValue(i, QVariant());
        query_.setForwardOnly(true);
        return;
    }
    if (!query_.prepare(prepared_))
        fail();
}

Statement::~Statement() {
    db_.retire(std::move(query_), failed_ ? QString() : prepared_);
}

void Statement::fail() {
    fail(query_.lastError());
}

void Statement::fail(const QSqlError& error) {
    failed_ = true;
    db_.noteStatementFailed();
    throw DatabaseError(db_.dialect().translateError(error, sql_), sql_);
}

void Statement::readWhole() {
    if (!db_.dialect().inProcess())
        query_.setForwardOnly(false);
}

void Statement::bind(const std::function<QVariant(const QString&)>& valueOf) {
    for (int i = 0; i < names_.size(); ++i)
        bindValue(i, valueOf(names_[i]));
}

void Statement::bindValue(int i, const QVariant& value) {
    query_.bindValue(i, db_.dialect().toDb(checkedValue(names_[i], value)));
}

void Statement::bind(const ParamList& params) {
    bind([&params](const QString& name) { return params.value(name); });
}

void Statement::exec() {
    bool done = direct_.isEmpty() ? query_.exec() : query_.exec(direct_);
    if (!done && reused_ && !db_.inTransaction()) {
        // A statement kept from an earlier run may have outlived the shape
        // of its tables (another workstation added a column): it is
        // prepared again, once, with the same values. Inside a transaction
        // the failure has ended the transaction on a server already.
        reused_ = false;
        const QVariantList values = query_.boundValues();
        const bool forwardOnly = query_.isForwardOnly();
        db_.forgetPrepared();
        query_ = QSqlQuery(db_.connection());
        query_.setForwardOnly(forwardOnly);
        query_.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        done = query_.prepare(prepared_);
        for (int i = 0; done && i < values.size(); ++i)
            query_.bindValue(i, values[i]);
        done = done && query_.exec();
    }
    if (!done)
        fail();
    native_ = nullptr;
    firstRead_ = false;
    nativeRow_ = false;
    done_ = false;
    // A prepared statement run again (an update object writing row after
    // row) has the columns it had: they are read once.
    if (direct_.isEmpty() && !columns_.isEmpty()) {
        native_ = nativeStatement(query_, db_.dialect());
        return;
    }
    columns_.clear();
    kinds_.clear();
    lastTexts_.clear();
    if (!query_.isSelect()) {
        // A statement run as it is may change the tables' shape (ALTER
        // TABLE), which the statements kept were prepared for.
        if (!direct_.isEmpty())
            db_.forgetPrepared();
        return;
    }
    const QSqlRecord rec = query_.record();
    native_ = nativeStatement(query_, db_.dialect());
    for (int i = 0; i < rec.count(); ++i) {
        columns_ << rec.fieldName(i);
        QString declared;
        if (native_) {
            if (const char* t = sqlite3_column_decltype(native_, i))
                declared = QString::fromUtf8(t);
        }
        kinds_ << db_.dialect().kindOf(declared, rec.field(i).metaType().id());
    }
    lastTexts_.resize(columns_.size());
}

bool Statement::next() {
    if (done_)
        return false; // the engine would run a reset statement again
    if (native_ && firstRead_)
        return nextNative();
    firstRead_ = true;
    if (query_.next())
        return true;
    done_ = true;
    if (query_.lastError().isValid())
        fail();
    return false;
}

bool Statement::nextNative() {
    nativeRow_ = false;
    const int rc = sqlite3_step(native_);
    if (rc == SQLITE_ROW) {
        nativeRow_ = true;
        return true;
    }
    // Done, or a row the engine could not make: the statement is reset as
    // the driver resets it, which also gives the specific error code.
    const int code = sqlite3_reset(native_);
    done_ = true;
    if (rc == SQLITE_DONE)
        return false;
    fail(QSqlError(QStringLiteral("Unable to fetch row"),
                   QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(native_))), QSqlError::ConnectionError,
                   QString::number(code)));
}

QVariant Statement::rawValue(int column) const {
    if (!nativeRow_)
        return query_.value(column);
    return nativeValue(column, sqlite3_column_type(native_, column));
}

QVariant Statement::nativeValue(int column, int type) const {
    // The values the driver would give: whole numbers as 64 bits, reals
    // as doubles (low precision policy), null as a null text.
    switch (type) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(native_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(native_, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(native_, column));
        return QByteArray(bytes, sqlite3_column_bytes(native_, column));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(native_, column));
        const int size = sqlite3_column_bytes(native_, column);
        LastText& last = lastTexts_[column];
        if (last.value.isValid() && last.bytes.size() == size &&
            std::memcmp(last.bytes.constData(), text, size) == 0)
            return last.value;
        last.bytes.resize(size); // its buffer kept from row to row
        std::memcpy(last.bytes.data(), text, size);
        last.value = QString::fromUtf8(text, size);
        return last.value;
    }
    }
}

QVariant Statement::value(int column) const {
    const ValueKind kind = kinds_[column];
    if (nativeRow_) {
        // What the engine holds already in the column's kind is taken as
        // it comes, without a second variant from the conversion.
        const int type = sqlite3_column_type(native_, column);
        if (type == SQLITE_NULL)
            return {};
        if (type == SQLITE_INTEGER && kind == ValueKind::Int) {
            const qint64 n = sqlite3_column_int64(native_, column);
            return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(qlonglong(n));
        }
        if (kind == ValueKind::Raw || (type == SQLITE_FLOAT && kind == ValueKind::Float) ||
            (type == SQLITE_TEXT && kind == ValueKind::Text))
            return nativeValue(column, type);
        return Dialect::fromDb(nativeValue(column, type), kind);
    }
    return Dialect::fromDb(rawValue(column), kind);
}

double Statement::number(int column) const {
    if (nativeRow_) {
        switch (sqlite3_column_type(native_, column)) {
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(native_, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(native_, column);
        case SQLITE_NULL:
            return 0;
        default:
            break;
        }
    }
    return rawValue(column).toDouble();
}

qint64 Statement::integer(int column) const {
    if (nativeRow_ && sqlite3_column_type(native_, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(native_, column);
    return rawValue(column).toLongLong();
}

bool Statement::isNull(int column) const {
    if (nativeRow_)
        return sqlite3_column_type(native_, column) == SQLITE_NULL;
    return query_.isNull(column);
}

} // namespace zelt::data
