#include "platform/data/Dialect.h"

#include "platform/data/SqliteText.h"

#include <QDateTime>
#include <QMetaType>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace zelt::data {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

QString errorText(const QSqlError& e) {
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    if (!e.driverText().isEmpty() && !t.contains(e.driverText()))
        t += QStringLiteral(" (") + e.driverText() + QLatin1Char(')');
    return t.trimmed();
}

// The original server's words for the failures the shell translates.
QString notNullText(const QString& table, const QString& column) {
    return QStringLiteral(
               "Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls.")
        .arg(column, table);
}
QString duplicateText() {
    return QStringLiteral("Cannot insert duplicate key row in object.");
}
QString referenceText() {
    return QStringLiteral("DELETE statement conflicted with COLUMN REFERENCE constraint.");
}
QString foreignKeyText() {
    return QStringLiteral("INSERT or UPDATE statement conflicted with COLUMN FOREIGN KEY constraint.");
}
// A statement that removes rows: only then does a broken reference mean
// that the rows are still referenced elsewhere.
bool isDelete(const QString& statement) {
    return statement.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
}

// ---------------------------------------------------------------- SQLite

QString textArg(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p) : QString();
}

// YEAR(), MONTH(), DAY() over the stored ISO text "yyyy-MM-dd[ HH:mm:ss]".
void datePart(sqlite3_context* ctx, sqlite3_value* v, int from, int len) {
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textArg(v);
    bool ok = false;
    const int n = s.mid(from, len).toInt(&ok);
    if (ok)
        sqlite3_result_int(ctx, n);
    else
        sqlite3_result_null(ctx);
}
void sqlYear(sqlite3_context* c, int, sqlite3_value** a) {
    datePart(c, a[0], 0, 4);
}
void sqlMonth(sqlite3_context* c, int, sqlite3_value** a) {
    datePart(c, a[0], 5, 2);
}
void sqlDay(sqlite3_context* c, int, sqlite3_value** a) {
    datePart(c, a[0], 8, 2);
}
void sqlGetDate(sqlite3_context* c, int, sqlite3_value**) {
    const QByteArray now = QDateTime::currentDateTime().toString(kDateTimeFormat).toUtf8();
    sqlite3_result_text(c, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    QString typeSql(ColType type, int size) const override {
        switch (type) {
        case ColType::Id:
            return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        case ColType::Int:
        case ColType::BigInt:
            return QStringLiteral("INTEGER");
        case ColType::Num:
            // REAL affinity: an amount of 1000.00 must not be stored as an
            // integer that then divides as one.
            return QStringLiteral("REAL");
        case ColType::Float:
            return QStringLiteral("REAL");
        // NOCASE is the program's own on every connection (afterOpen):
        // case-insensitive in every script and in Thai dictionary order. The
        // name is the built-in one so that the sqlite3 shell still reads the
        // files.
        case ColType::Text:
            return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(size > 0 ? size : 255);
        case ColType::Memo:
            return QStringLiteral("TEXT COLLATE NOCASE");
        case ColType::Flag:
            return QStringLiteral("CHAR(1) COLLATE NOCASE");
        case ColType::Date:
            return QStringLiteral("DATE");
        case ColType::DateTime:
            return QStringLiteral("DATETIME");
        case ColType::Blob:
            return QStringLiteral("BLOB");
        }
        return {};
    }
    QString columnCheckSql(ColType type, const QString& c) const override {
        // Column types only suggest a storage class here: without these
        // checks '1,234.50' would be stored in an amount and read as 0.
        switch (type) {
        case ColType::Int:
            return QStringLiteral("CHECK (typeof(%1) IN ('integer','null') AND %1 BETWEEN -2147483648 AND "
                                  "2147483647)")
                .arg(c);
        case ColType::BigInt:
            return QStringLiteral("CHECK (typeof(%1) IN ('integer','null'))").arg(c);
        case ColType::Num:
            // The money type holds 18 digits before the point.
            return QStringLiteral("CHECK (typeof(%1) IN ('real','integer','null') AND abs(%1) < 1e18)")
                .arg(c);
        case ColType::Float:
            return QStringLiteral("CHECK (typeof(%1) IN ('real','integer','null'))").arg(c);
        case ColType::Date:
        case ColType::DateTime:
            // A real calendar date: the day number of 30 February is a day
            // of March, so the text must be the date its day number names.
            return QStringLiteral(
                       "CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND %1 GLOB "
                       "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND datetime(%1) IS NOT NULL "
                       "AND date(julianday(%1)) = substr(%1, 1, 10)))")
                .arg(c);
        default:
            return {};
        }
    }
    QStringList exactValueSql(const QString& table, const QVector<Column>& columns) const override {
        // The engine stores what it is given; after a row is written, the
        // values that are not yet in their column's form are put into it,
        // as the other engine's types do on the way in. Only built-in
        // functions, so that the file stays usable with the sqlite3 shell.
        QStringList when, set, names;
        for (const Column& c : columns) {
            QString form;
            if (c.type == ColType::Num)
                form = QStringLiteral("round(%1, 6)");
            else if (c.type == ColType::Date)
                form = QStringLiteral("date(%1)");
            else if (c.type == ColType::DateTime)
                form = QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', %1)");
            else
                continue;
            // An amount is rounded only when it has digits beyond the six
            // decimals: the engine's own rounding can move a value that has
            // none by its last binary digit.
            if (c.type == ColType::Num)
                when << QStringLiteral("CAST(NEW.%1 AS TEXT) <> CAST(round(NEW.%1, 6) AS TEXT)").arg(c.name);
            else
                when << QStringLiteral("NEW.%1 <> ").arg(c.name) + form.arg(QStringLiteral("NEW.") + c.name);
            set << c.name + QStringLiteral(" = ") + form.arg(c.name);
            names << c.name;
        }
        QStringList out;
        for (const char* event : {"ins", "upd"})
            out << QStringLiteral("DROP TRIGGER IF EXISTS TR_%1_exact_%2").arg(table, QLatin1String(event));
        if (names.isEmpty())
            return out;
        const QString body =
            QStringLiteral(" FOR EACH ROW WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                .arg(when.join(QStringLiteral(" OR ")), table, set.join(QStringLiteral(", ")));
        out << QStringLiteral("CREATE TRIGGER TR_%1_exact_ins AFTER INSERT ON %1").arg(table) + body;
        out << QStringLiteral("CREATE TRIGGER TR_%1_exact_upd AFTER UPDATE OF %2 ON %1")
                       .arg(table, names.join(QStringLiteral(", "))) +
                   body;
        return out;
    }
    QStringList setupSql() const override { return {}; }
    ParamStyle paramStyle() const override { return ParamStyle::QuestionMark; }
    QStringList textOrderUpgradeSql() const override {
        // Indexes written before NOCASE was the Thai order are sorted by the
        // built-in one; rebuilt, lookups through them find every row again.
        return {QStringLiteral("REINDEX NOCASE")};
    }
    QString beginSql() const override {
        // Take the write lock at once: two savers then queue on the busy
        // timeout instead of one failing when it upgrades a read lock.
        return QStringLiteral("BEGIN IMMEDIATE");
    }
    bool failureAbortsTransaction() const override { return false; }
    bool inProcess() const override { return true; }
    QString rowIdColumnSql() const override {
        // The one column of the primary key, declared INTEGER, of a table
        // with row ids is the row id under another name.
        return QStringLiteral("SELECT 1 FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                              "WHERE m.type = 'table' AND UPPER(m.name) = UPPER(:TableName) "
                              "AND UPPER(m.sql) NOT LIKE '%WITHOUT ROWID%' AND c.pk = 1 "
                              "AND UPPER(c.name) = UPPER(:ColumnName) AND UPPER(c.type) = 'INTEGER' "
                              "AND (SELECT COUNT(*) FROM pragma_table_info(m.name) k WHERE k.pk > 0) = 1");
    }
    QString integerListSql(const QString& param) const override {
        return QStringLiteral("SELECT value FROM json_each(%1)").arg(param);
    }
    QString lastIdentitySql() const override {
        return QStringLiteral(
            "SELECT CASE WHEN last_insert_rowid() = 0 THEN NULL ELSE last_insert_rowid() END");
    }
    QString columnExistsSql() const override {
        return QStringLiteral(
            "SELECT 1 FROM sqlite_master m JOIN pragma_table_info(m.name) c "
            "WHERE m.type IN ('table','view') AND UPPER(TRIM(m.name)) = UPPER(TRIM(:TableName)) "
            "AND UPPER(TRIM(c.name)) = UPPER(TRIM(:ColumnName))");
    }
    QString allColumnsSql() const override {
        return QStringLiteral("SELECT m.name, c.name FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                              "WHERE m.type IN ('table','view')");
    }
    QString tableExistsSql() const override {
        return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') "
                              "AND UPPER(TRIM(name)) = UPPER(TRIM(:TableName))");
    }
    QString decimalTextSql(const QString& number, int decimals) const override {
        // printf alone writes null as 0 and -0.001 as "-0.00"; round()
        // first gives the halves and the zero their decimal reading.
        const int places = qMax(0, decimals);
        return QStringLiteral("(CASE WHEN (%1) IS NULL THEN NULL ELSE printf('%.%2f', round(%1, %2)) END)")
            .arg(number, QString::number(places));
    }
    void afterOpen(QSqlDatabase& db) const override {
        QSqlQuery q(db);
        // WAL lets readers work while one workstation saves; FULL makes a
        // committed document survive a crash of the machine, not only of
        // the process.
        // Statements that write through the value triggers keep a statement
        // journal; in memory it costs nothing, in a temporary file each
        // such statement would create and remove one.
        for (const char* pragma :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA busy_timeout=30000",
              "PRAGMA foreign_keys=ON", "PRAGMA temp_store=MEMORY"}) {
            if (!q.exec(QString::fromLatin1(pragma)))
                throw DatabaseErrorFromSql(db.databaseName(), q.lastError());
        }
        sqlite3* h = sqliteHandle(db);
        if (!h)
            return;
        installTextRules(h);
        const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(h, "year", 1, det, nullptr, sqlYear, nullptr, nullptr);
        sqlite3_create_function(h, "month", 1, det, nullptr, sqlMonth, nullptr, nullptr);
        sqlite3_create_function(h, "day", 1, det, nullptr, sqlDay, nullptr, nullptr);
        sqlite3_create_function(h, "getdate", 0, SQLITE_UTF8, nullptr, sqlGetDate, nullptr, nullptr);
    }
    QVariant toDb(const QVariant& v) const override {
        switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().isValid() ? QVariant(v.toDate().toString(kDateFormat)) : QVariant();
        case QMetaType::QDateTime:
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().toString(kDateTimeFormat)) : QVariant();
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        default:
            return v;
        }
    }
    ValueKind kindOf(const QString& declared, int metaTypeId) const override {
        const QString t = declared.toUpper();
        if (t.startsWith(QLatin1String("DATETIME")) || t.startsWith(QLatin1String("TIMESTAMP")))
            return ValueKind::DateTime;
        if (t.startsWith(QLatin1String("DATE")))
            return ValueKind::Date;
        if (t.contains(QLatin1String("INT")))
            return ValueKind::Int;
        if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("REAL")) ||
            t.startsWith(QLatin1String("FLOAT")) || t.startsWith(QLatin1String("DOUBLE")) ||
            t.startsWith(QLatin1String("DECIMAL")))
            return ValueKind::Float;
        if (t.contains(QLatin1String("CHAR")) || t.startsWith(QLatin1String("TEXT")))
            return ValueKind::Text;
        if (t.startsWith(QLatin1String("BLOB")))
            return ValueKind::Blob;
        Q_UNUSED(metaTypeId);
        // An expression (MAX(PoDate), COALESCE(...)) has no declared type:
        // it keeps what the engine computed.
        return ValueKind::Raw;
    }
    QString translateError(const QSqlError& e, const QString& statement) const override {
        const QString native = errorText(e);
        static const QRegularExpression notNull(
            QStringLiteral("NOT NULL constraint failed: (\\w+)\\.(\\w+)"));
        if (const auto m = notNull.match(native); m.hasMatch())
            return notNullText(m.captured(1), m.captured(2)) + QLatin1Char(' ') + native;
        if (native.contains(QLatin1String("UNIQUE constraint failed")))
            return duplicateText() + QLatin1Char(' ') + native;
        if (native.contains(QLatin1String("FOREIGN KEY constraint failed")))
            return (isDelete(statement) ? referenceText() : foreignKeyText()) + QLatin1Char(' ') + native;
        return native;
    }

private:
    static DatabaseError DatabaseErrorFromSql(const QString& file, const QSqlError& e) {
        return DatabaseError(QStringLiteral("Cannot use the database file %1: %2").arg(file, errorText(e)));
    }
};

// ------------------------------------------------------------ PostgreSQL

// Thai dictionary order from ICU, the same library and locale the SQLite
// connections sort with (SqliteText).
const QString kThaiCollation = QStringLiteral("zelt_thai");
QString thaiCollationSql() {
    return QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = '%2')")
        .arg(kThaiCollation, QString::fromLatin1(kTextOrderLocale));
}

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Postgres; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }

    QString typeSql(ColType type, int size) const override {
        switch (type) {
        case ColType::Id:
            return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        case ColType::Int:
            return QStringLiteral("INTEGER");
        case ColType::BigInt:
            return QStringLiteral("BIGINT");
        case ColType::Num:
            return QStringLiteral("NUMERIC(24,6)");
        case ColType::Float:
            return QStringLiteral("DOUBLE PRECISION");
        // citext compares without regard to case (lower-casing every
        // script); the collation sorts in Thai dictionary order. It is
        // deterministic: a nondeterministic one would refuse LIKE.
        case ColType::Text:
        case ColType::Memo:
        case ColType::Flag:
            Q_UNUSED(size);
            return QStringLiteral("CITEXT COLLATE ") + kThaiCollation;
        case ColType::Date:
            return QStringLiteral("DATE");
        case ColType::DateTime:
            return QStringLiteral("TIMESTAMP(3)");
        case ColType::Blob:
            return QStringLiteral("BYTEA");
        }
        return {};
    }
    QStringList setupSql() const override {
        // citext compares text without regard to case, as the original
        // server did, in =, LIKE, ORDER BY and unique indexes alike.
        return {
            QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
            thaiCollationSql(),
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
                "AS 'SELECT CAST(EXTRACT(YEAR FROM $1) AS integer)'"),
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
                "AS 'SELECT CAST(EXTRACT(MONTH FROM $1) AS integer)'"),
            QStringLiteral("CREATE OR REPLACE FUNCTION day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
                           "AS 'SELECT CAST(EXTRACT(DAY FROM $1) AS integer)'"),
            QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp LANGUAGE sql STABLE "
                           "AS 'SELECT CAST(clock_timestamp() AS timestamp(3))'"),
            // lastval() raises when nothing was generated yet; the original
            // answered null, and a raise would abort the open transaction.
            QStringLiteral("CREATE OR REPLACE FUNCTION zelt_lastval() RETURNS bigint LANGUAGE plpgsql AS "
                           "$$BEGIN RETURN lastval(); EXCEPTION WHEN OTHERS THEN RETURN NULL; END$$"),
        };
    }
    // The types refuse what does not belong and keep six decimals.
    QString columnCheckSql(ColType, const QString&) const override { return {}; }
    QStringList exactValueSql(const QString&, const QVector<Column>&) const override { return {}; }
    ParamStyle paramStyle() const override { return ParamStyle::Numbered; }
    QStringList textOrderUpgradeSql() const override {
        // Text columns made before they carried the Thai collation take it;
        // their indexes are rebuilt with them. Views that read them must be
        // dropped first.
        return {
            thaiCollationSql(),
            QStringLiteral("DO $$DECLARE r record; BEGIN "
                           "FOR r IN SELECT c.table_name, c.column_name FROM information_schema.columns c "
                           "JOIN information_schema.tables t ON t.table_schema = c.table_schema "
                           "AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE' "
                           "WHERE c.table_schema = current_schema() AND c.udt_name = 'citext' "
                           "AND c.collation_name IS DISTINCT FROM '%1' LOOP "
                           "EXECUTE format('ALTER TABLE %I ALTER COLUMN %I TYPE citext COLLATE %2', "
                           "r.table_name, r.column_name); END LOOP; END$$")
                .arg(kThaiCollation, kThaiCollation)};
    }
    QString beginSql() const override { return QStringLiteral("BEGIN"); }
    bool failureAbortsTransaction() const override { return true; }
    bool inProcess() const override { return false; }
    QString rowIdColumnSql() const override { return {}; }
    QString integerListSql(const QString& param) const override {
        return QStringLiteral(
                   "SELECT CAST(value AS INTEGER) AS value FROM json_array_elements_text(CAST(%1 AS JSON))")
            .arg(param);
    }
    QString lastIdentitySql() const override { return QStringLiteral("SELECT zelt_lastval()"); }
    QString columnExistsSql() const override {
        return QStringLiteral(
            "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
            "AND UPPER(TRIM(table_name)) = UPPER(TRIM(:TableName)) "
            "AND UPPER(TRIM(column_name)) = UPPER(TRIM(:ColumnName))");
    }
    QString allColumnsSql() const override {
        return QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema()");
    }
    QString tableExistsSql() const override {
        return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND UPPER(TRIM(table_name)) = UPPER(TRIM(:TableName))");
    }
    QString decimalTextSql(const QString& number, int decimals) const override {
        // A rounded numeric keeps its scale in its text, trailing zeros
        // included.
        return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), %2) AS VARCHAR)")
            .arg(number, QString::number(qMax(0, decimals)));
    }
    void afterOpen(QSqlDatabase& db) const override {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    QVariant toDb(const QVariant& v) const override {
        switch (v.typeId()) {
        case QMetaType::QDateTime:
            // Sent as plain text so the server keeps the local time as it is
            // (the driver would turn a date-time into UTC).
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().toString(kDateTimeFormat)) : QVariant();
        case QMetaType::QDate:
            return v.toDate().isValid() ? QVariant(v.toDate().toString(kDateFormat)) : QVariant();
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        default:
            return v;
        }
    }
    ValueKind kindOf(const QString&, int metaTypeId) const override {
        switch (metaTypeId) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return ValueKind::Int;
        case QMetaType::Double:
            return ValueKind::Float;
        case QMetaType::QDate:
            return ValueKind::Date;
        case QMetaType::QDateTime:
            return ValueKind::DateTime;
        case QMetaType::QByteArray:
            return ValueKind::Blob;
        case QMetaType::QString:
            return ValueKind::Text;
        default:
            return ValueKind::Raw;
        }
    }
    QString translateError(const QSqlError& e, const QString&) const override {
        const QString native = errorText(e);
        static const QRegularExpression notNull(
            QStringLiteral("null value in column \"(\\w+)\"(?: of relation \"(\\w+)\")? violates not-null"));
        if (const auto m = notNull.match(native); m.hasMatch())
            return notNullText(m.captured(2), m.captured(1)) + QLatin1Char(' ') + native;
        if (native.contains(QLatin1String("duplicate key value violates unique constraint")))
            return duplicateText() + QLatin1Char(' ') + native;
        if (native.contains(QLatin1String("violates foreign key constraint")) &&
            native.contains(QLatin1String("is still referenced")))
            return referenceText() + QLatin1Char(' ') + native;
        if (native.contains(QLatin1String("violates foreign key constraint")))
            return foreignKeyText() + QLatin1Char(' ') + native;
        if (native.contains(QLatin1String("could not connect")) ||
            native.contains(QLatin1String("connection to server")) ||
            native.contains(QLatin1String("server closed the connection")) ||
            native.contains(QLatin1String("timeout expired")))
            return QStringLiteral("Possible network error. ") + native;
        return native;
    }
};

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString Dialect::integerListText(const QVector<qint64>& values) {
    QString text(QLatin1Char('['));
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(values[i]);
    }
    return text + QLatin1Char(']');
}

namespace {

// A date as the program stores it, "yyyy-MM-dd" (what follows is a time),
// read by position: a data set of a thousand lines reads thousands of them,
// and the general date parser costs more than the rest of the row. Any
// other text takes the general parser, which decides as before.
QDate storedDate(const QString& s) {
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return QDate::fromString(s.left(10), kDateFormat);
    int parts[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, to[3] = {4, 7, 10};
    for (int p = 0; p < 3; ++p)
        for (int i = from[p]; i < to[p]; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return QDate::fromString(s.left(10), kDateFormat);
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    return QDate(parts[0], parts[1], parts[2]); // invalid when out of range, as the parser gives
}

} // namespace

QVariant Dialect::fromDb(const QVariant& v, ValueKind kind) {
    if (v.isNull())
        return {};
    switch (kind) {
    case ValueKind::Raw:
        // An expression without a declared kind keeps what the engine
        // computed: a lot code "2026-01-02" stays a text. A query that
        // reads a date from an expression declares the field's kind.
        return v;
    case ValueKind::Int:
        if (v.typeId() == QMetaType::Int)
            return v;
        {
            const qlonglong n = v.toLongLong();
            if (n >= INT_MIN && n <= INT_MAX)
                return int(n);
            return n;
        }
    case ValueKind::Float:
        return v.typeId() == QMetaType::Double ? v : QVariant(v.toDouble());
    case ValueKind::Text:
        return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    case ValueKind::Date:
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        return storedDate(v.toString());
    case ValueKind::DateTime: {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        const QString s = v.toString();
        if (s.size() <= 10)
            return QDateTime(storedDate(s), QTime(0, 0));
        QDateTime dt = QDateTime::fromString(s.left(23), kDateTimeFormat);
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        return dt;
    }
    case ValueKind::Blob:
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toByteArray());
    }
    return v;
}

std::unique_ptr<Dialect> Dialect::create(Engine engine) {
    if (engine == Engine::Postgres)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

} // namespace zelt::data
