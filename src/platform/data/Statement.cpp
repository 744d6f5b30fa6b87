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

// A statement that only reads: the embedded engine prepares it itself.
bool isSelect(const QString& sql) {
    const QString head = sql.left(32).trimmed();
    return head.startsWith(QLatin1String("select"), Qt::CaseInsensitive) &&
           (head.size() == 6 || head[6].isSpace());
}

// A failure of the embedded engine in the words its Qt driver uses.
QSqlError engineError(sqlite3* engine, int code, const QString& what) {
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(engine)), QSqlError::StatementError,
                     QString::number(code));
}

// A value bound as the engine's Qt driver binds it, so that a statement
// compares and stores the same whichever of the two runs it.
int bindOnEngine(sqlite3_stmt* st, int at, const QVariant& v) {
    if (v.isNull())
        return sqlite3_bind_null(st, at);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(st, at, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, at, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(st, at, v.toDouble());
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        if (bytes->isNull())
            return sqlite3_bind_null(st, at);
        return sqlite3_bind_blob(st, at, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(v.constData());
        if (text->isNull())
            return sqlite3_bind_null(st, at);
        const QByteArray utf8 = text->toUtf8();
        return sqlite3_bind_text(st, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text(st, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

Statement::Statement(Database& db, const QString& sql)
    : db_(db)
    , sql_(sql)
    , query_(QSqlDatabase()) {                       // a driver's statement only where one is used
    const QSqlDatabase connection = db.connection(); // pending reads finished first
    ParsedSql parsed = parseNamedParams(sql, db.dialect().paramStyle());
    names_ = std::move(parsed.names);
    if (sqlite3* engine = db.engine(); engine && !names_.isEmpty() && isSelect(parsed.positional)) {
        prepared_ = std::move(parsed.positional);
        prepareOnEngine(engine);
        return;
    }
    query_ = QSqlQuery(connection);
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
    if (onEngine_) {
        db_.removeEngineUser(this);
        if (!failed_)
            db_.keepEngineStatement(prepared_, std::move(owned_));
        return;
    }
    db_.retire(std::move(query_), failed_ ? QString() : prepared_);
}

void Statement::prepareOnEngine(sqlite3* engine) {
    owned_ = db_.takeEngineStatement(prepared_);
    if (!owned_) {
        const QByteArray text = prepared_.toUtf8();
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(engine, text.constData(), int(text.size()),
                                          SQLITE_PREPARE_PERSISTENT, &st, &tail);
        owned_.reset(st);
        if (rc != SQLITE_OK)
            fail(engineError(engine, rc, QStringLiteral("Unable to execute statement")));
        if (tail && !QByteArray(tail).trimmed().isEmpty())
            fail(QSqlError(QStringLiteral("Unable to execute multiple statements at a time"), QString(),
                           QSqlError::StatementError, QString::number(SQLITE_MISUSE)));
        if (!st)
            fail(QSqlError(QStringLiteral("Unable to execute statement"), QStringLiteral("empty statement"),
                           QSqlError::StatementError));
    }
    native_ = owned_.get();
    onEngine_ = true;
    db_.addEngineUser(this);
}

void Statement::releaseEngine() {
    owned_.reset();
    native_ = nullptr;
    nativeRow_ = false;
    firstRow_ = false;
    done_ = true;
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
    const QVariant v = db_.dialect().toDb(checkedValue(names_[i], value));
    if (!onEngine_) {
        query_.bindValue(i, v);
        return;
    }
    if (!native_)
        return; // the connection has closed under it: exec() says so
    if (const int rc = bindOnEngine(native_, i + 1, v); rc != SQLITE_OK)
        fail(engineError(sqlite3_db_handle(native_), rc, QStringLiteral("Unable to bind parameters")));
}

void Statement::bind(const ParamList& params) {
    bind([&params](const QString& name) { return params.value(name); });
}

void Statement::execOnEngine() {
    if (!native_) // the connection has closed under it
        fail(QSqlError(QStringLiteral("Unable to execute statement"),
                       QStringLiteral("the connection is closed"), QSqlError::ConnectionError));
    sqlite3_reset(native_); // run again, from its first row
    nativeRow_ = false;
    firstRead_ = false;
    done_ = false;
    // The first row is made here, as the driver makes it: a failure is the
    // statement's, and a table whose shape another program changed has
    // been prepared again by now, with the columns it has now.
    const int rc = sqlite3_step(native_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(engineError(sqlite3_db_handle(native_), sqlite3_reset(native_),
                         QStringLiteral("Unable to fetch row")));
    firstRow_ = rc == SQLITE_ROW;
    if (!firstRow_)
        sqlite3_reset(native_); // no read lock held for a result with no row
    const int count = sqlite3_column_count(native_);
    if (!columns_.isEmpty() && columns_.size() == count)
        return;
    columns_.clear();
    kinds_.clear();
    for (int i = 0; i < count; ++i) {
        columns_ << QString::fromUtf8(sqlite3_column_name(native_, i)).remove(QLatin1Char('"'));
        const char* declared = sqlite3_column_decltype(native_, i);
        kinds_ << db_.dialect().kindOf(declared ? QString::fromUtf8(declared) : QString(),
                                       QMetaType::UnknownType);
    }
    lastTexts_.clear();
    lastTexts_.resize(count);
}

void Statement::exec() {
    if (onEngine_) {
        execOnEngine();
        return;
    }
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
    if (onEngine_) {
        nativeRow_ = firstRow_;
        done_ = !firstRow_;
        return firstRow_;
    }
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
    sqlite3_value* cell = sqlite3_column_value(native_, column);
    return nativeValue(column, cell, sqlite3_value_type(cell));
}

// A row's cells are read through the engine's value of each: one call of
// the engine's interface per cell (each enters the connection's mutex and
// checks for a failed allocation) instead of one for its type and one or
// two more for its content. The connection is used by this thread only.
QVariant Statement::nativeValue(int column, sqlite3_value* cell, int type) const {
    // The values the driver would give: whole numbers as 64 bits, reals
    // as doubles (low precision policy), null as a null text.
    switch (type) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(cell));
    case SQLITE_FLOAT:
        return sqlite3_value_double(cell);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(cell));
        return QByteArray(bytes, sqlite3_value_bytes(cell));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        const int size = sqlite3_value_bytes(cell);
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
        sqlite3_value* cell = sqlite3_column_value(native_, column);
        const int type = sqlite3_value_type(cell);
        if (type == SQLITE_NULL)
            return {};
        if (type == SQLITE_INTEGER && kind == ValueKind::Int) {
            const qint64 n = sqlite3_value_int64(cell);
            return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(qlonglong(n));
        }
        if (kind == ValueKind::Raw || (type == SQLITE_FLOAT && kind == ValueKind::Float) ||
            (type == SQLITE_TEXT && kind == ValueKind::Text))
            return nativeValue(column, cell, type);
        return Dialect::fromDb(nativeValue(column, cell, type), kind);
    }
    return Dialect::fromDb(rawValue(column), kind);
}

double Statement::number(int column) const {
    if (nativeRow_) {
        sqlite3_value* cell = sqlite3_column_value(native_, column);
        switch (sqlite3_value_type(cell)) {
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(cell));
        case SQLITE_FLOAT:
            return sqlite3_value_double(cell);
        case SQLITE_NULL:
            return 0;
        default:
            break;
        }
    }
    return rawValue(column).toDouble();
}

qint64 Statement::integer(int column) const {
    if (nativeRow_) {
        sqlite3_value* cell = sqlite3_column_value(native_, column);
        if (sqlite3_value_type(cell) == SQLITE_INTEGER)
            return sqlite3_value_int64(cell);
    }
    return rawValue(column).toLongLong();
}

bool Statement::isNull(int column) const {
    if (nativeRow_)
        return sqlite3_column_type(native_, column) == SQLITE_NULL;
    return query_.isNull(column);
}

} // namespace zelt::data
