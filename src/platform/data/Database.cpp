#include "platform/data/Database.h"

#include "platform/data/DataSet.h"
#include "platform/data/Statement.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>

namespace zelt::data {

namespace {

// Numbers the connections of this copy of the data layer. Qt keeps one
// list of connection names per process, and a library loaded at run time
// (the print-form library) carries a copy of its own with its own counter:
// the counter's address tells the copies apart.
QAtomicInt connectionCounter;

// Database names come from the command line: only plain names may reach a
// file path or a CREATE DATABASE statement.
void checkName(const QString& name) {
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]{1,63}$"));
    if (!ok.match(name.trimmed()).hasMatch())
        throw DatabaseError(QStringLiteral("Invalid database name '%1'").arg(name));
}

// Every database file begins with this text; its header is 100 bytes long.
bool hasSqliteHeader(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return true; // unreadable: the driver says why
    const QByteArray head = f.read(100);
    return head.size() == 100 && head.startsWith(QByteArrayLiteral("SQLite format 3\0"));
}

// PostgreSQL folds unquoted names to lower case; database names are
// case-insensitive like the original server's.
QString pgName(const QString& name) {
    return name.trimmed().toLower();
}

QSqlDatabase openPostgres(const ServerSpec& s, const QString& connection, const QString& dbName) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setDatabaseName(dbName);
    db.setConnectOptions(
        QStringLiteral("connect_timeout=%1;application_name=zelt-import").arg(s.connectTimeoutSeconds));
    return db;
}

// A short-lived connection to the server's maintenance database.
template <typename Fn> auto withPostgresAdmin(const ServerSpec& s, Fn fn) {
    const QString conn = QStringLiteral("zelt-admin-%1@%2")
                             .arg(connectionCounter.fetchAndAddRelaxed(1))
                             .arg(quintptr(&connectionCounter), 0, 16);
    struct Remove {
        QString name;
        ~Remove() { QSqlDatabase::removeDatabase(name); }
    } remover{conn};
    QSqlDatabase db = openPostgres(s, conn, QStringLiteral("postgres"));
    if (!db.open())
        throw DatabaseError(Dialect::create(Engine::Postgres)->translateError(db.lastError()));
    struct Close {
        QSqlDatabase& db;
        ~Close() { db.close(); }
    } closer{db};
    return fn(db);
}

} // namespace

Database::Database(const QString& alias, QObject* parent)
    : QObject(parent)
    , alias_(alias)
    , connectionName_(QStringLiteral("%1#%2@%3")
                          .arg(alias.isEmpty() ? QStringLiteral("db") : alias)
                          .arg(connectionCounter.fetchAndAddRelaxed(1))
                          .arg(quintptr(&connectionCounter), 0, 16))
    , dialect_(Dialect::create(Engine::Sqlite)) {
    setObjectName(alias);
}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

void Database::setServer(const ServerSpec& server) {
    if (isOpen())
        close();
    server_ = server;
    dialect_ = Dialect::create(server.engine);
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(connectionName_, false);
}

QSqlDatabase Database::connection() {
    finishPendingReads();
    return handle();
}

void Database::removePendingRead(PendingRead* read) {
    pendingReads_.erase(std::remove(pendingReads_.begin(), pendingReads_.end(), read), pendingReads_.end());
}

void Database::finishPendingReads() {
    // A finished read removes itself; one that fails is not tried again.
    while (!pendingReads_.empty()) {
        PendingRead* read = pendingReads_.back();
        pendingReads_.pop_back();
        read->finishRead();
    }
}

void Database::finishPendingReadsQuietly() {
    // On the way out (closing, rolling back in a destructor) a read that
    // fails keeps the rows it has; the failure is not raised there.
    while (!pendingReads_.empty()) {
        try {
            finishPendingReads();
        } catch (const DatabaseError&) {
        }
    }
}

bool Database::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && handle().isOpen();
}

void Database::open() {
    if (isOpen())
        return;
    if (inTransaction_) {
        // The connection went away with the transaction: the server has
        // dropped what it held. Connecting again here would run the rest of
        // the save in autocommit and store half a document.
        failedInTransaction_ = true;
        throw DatabaseError(QStringLiteral("Possible network error. The connection to %1 was lost during a "
                                           "transaction; nothing of the transaction was saved.")
                                .arg(databaseName_));
    }
    if (beforeConnect)
        beforeConnect(*this);
    checkName(databaseName_);
    // Statements of a connection that went away went with it.
    retired_.clear();
    prepared_.clear();
    releaseEngine();
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);
    QSqlDatabase db;
    if (server_.engine == Engine::Sqlite) {
        const QString file = server_.sqliteFile(databaseName_);
        if (!QFileInfo::exists(file))
            throw DatabaseError(
                QStringLiteral("Database '%1' does not exist (no file %2)").arg(databaseName_, file));
        // SQLite takes an empty file for an empty database and would write
        // a new one over it: a file without the header of a database is
        // refused before the engine sees it.
        if (!hasSqliteHeader(file))
            throw DatabaseError(
                QStringLiteral("The database file %1 is damaged or not a database: no database header")
                    .arg(file));
        db = QSqlDatabase::addDatabase(dialect_->driverName(), connectionName_);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        if (!db.open())
            throw DatabaseError(
                QStringLiteral("Cannot open the database file %1: %2").arg(file, db.lastError().text()));
        // Read before anything is written: a damaged or foreign file fails
        // here, and is left exactly as it was.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QString why = probe.lastError().text();
            probe = QSqlQuery();
            db.close();
            throw DatabaseError(
                QStringLiteral("The database file %1 is damaged or not a database: %2").arg(file, why));
        }
    } else {
        db = openPostgres(server_, connectionName_, pgName(databaseName_));
        if (!db.open())
            throw DatabaseError(
                dialect_->translateError(db.lastError()) +
                QStringLiteral(" [server %1, database %2]").arg(server_.describe(), databaseName_));
    }
    try {
        dialect_->afterOpen(db);
    } catch (...) {
        db.close();
        throw;
    }
    engine_ = sqliteHandle(db);
    inTransaction_ = false;
    if (afterConnect)
        afterConnect(*this);
}

void Database::close() {
    if (!QSqlDatabase::contains(connectionName_))
        return;
    finishPendingReadsQuietly();
    QSqlDatabase db = handle();
    retired_.clear();
    if (db.isOpen() && inTransaction_)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    prepared_.clear(); // freed outside the transaction
    releaseEngine();
    if (db.isOpen())
        db.close();
    endTransaction(false);
}

void Database::ensureOpen() {
    if (!isOpen())
        open();
}

void Database::startTransaction() {
    ensureOpen();
    if (inTransaction_)
        throw DatabaseError(QStringLiteral("A transaction is already active on %1").arg(alias_));
    QSqlQuery q(connection());
    if (!q.exec(dialect_->beginSql()))
        throw DatabaseError(dialect_->translateError(q.lastError()), dialect_->beginSql());
    inTransaction_ = true;
    failedInTransaction_ = false;
    applied_.clear();
}

void Database::commit() {
    if (!inTransaction_)
        throw DatabaseError(QStringLiteral("No transaction is active on %1").arg(alias_));
    if (failedInTransaction_) {
        // A caller that caught a failure must not store the rest: one
        // engine would commit what came before and after the failure, the
        // other answer COMMIT with a silent rollback. Neither is a save.
        rollback();
        throw DatabaseError(
            QStringLiteral("The transaction on %1 was rolled back because a statement in it failed; "
                           "nothing of it was saved.")
                .arg(alias_));
    }
    if (!isOpen()) {
        rollback();
        throw DatabaseError(QStringLiteral("Possible network error. The connection to %1 was lost during a "
                                           "transaction; nothing of the transaction was saved.")
                                .arg(databaseName_));
    }
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString why = dialect_->translateError(q.lastError());
        rollback();
        throw DatabaseError(why, QStringLiteral("COMMIT"));
    }
    endTransaction(true);
}

void Database::rollback() {
    if (!inTransaction_)
        return;
    if (isOpen()) {
        finishPendingReadsQuietly();
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
    }
    // Statements kept past their failure can be freed now.
    retired_.clear();
    endTransaction(false);
}

void Database::endTransaction(bool committed) {
    inTransaction_ = false;
    failedInTransaction_ = false;
    std::vector<QPointer<DataSet>> applied;
    applied.swap(applied_);
    if (committed)
        for (const QPointer<DataSet>& ds : applied)
            if (ds)
                ds->commitUpdates();
}

void Database::noteApplied(DataSet* dataSet) {
    if (!inTransaction_) {
        dataSet->commitUpdates();
        return;
    }
    if (!hasApplied(dataSet))
        applied_.emplace_back(dataSet);
}

bool Database::hasApplied(const DataSet* dataSet) const {
    for (const QPointer<DataSet>& ds : applied_)
        if (ds == dataSet)
            return true;
    return false;
}

namespace {
// A form's statements come back with every record it shows and every line
// it saves; a few dozen cover a working session.
constexpr std::size_t kKept = 64;
} // namespace

void FinalizeEngineStatement::operator()(sqlite3_stmt* st) const {
    sqlite3_finalize(st);
}

void Database::releaseEngine() {
    std::vector<Statement*> users;
    users.swap(engineUsers_);
    for (Statement* st : users)
        st->releaseEngine();
    engineKept_.clear();
    engine_ = nullptr;
}

void Database::removeEngineUser(Statement* st) {
    engineUsers_.erase(std::remove(engineUsers_.begin(), engineUsers_.end(), st), engineUsers_.end());
}

void Database::keepEngineStatement(const QString& sql, EngineStatement st) {
    if (!st || !engine_ || sqlite3_db_handle(st.get()) != engine_)
        return; // (a statement of a connection made before this one is not kept)
    sqlite3_reset(st.get());
    if (engineKept_.size() >= kKept)
        engineKept_.erase(engineKept_.begin());
    engineKept_.emplace_back(sql, std::move(st));
}

EngineStatement Database::takeEngineStatement(const QString& sql) {
    for (auto it = engineKept_.rbegin(); it != engineKept_.rend(); ++it) {
        if (it->first != sql)
            continue;
        EngineStatement kept = std::move(it->second);
        engineKept_.erase(std::next(it).base());
        // Nothing bound for the earlier run is sent with this one.
        sqlite3_clear_bindings(kept.get());
        return kept;
    }
    return {};
}

void Database::retire(QSqlQuery&& query, const QString& reusable) {
    if (inTransaction_ && failedInTransaction_ && dialect_->failureAbortsTransaction() && isOpen()) {
        retired_.push_back(std::move(query));
        return;
    }
    // Qt's driver for the embedded engine would read a kept statement by
    // the columns it had before another program changed its table: its
    // reading statements are kept as the engine's own (keepEngineStatement).
    // (A statement of a connection made before this one is not kept.)
    if (reusable.isEmpty() || dialect_->inProcess() || !isOpen() || query.driver() != handle().driver())
        return;
    query.finish(); // no rows left pending, no read lock held
    if (prepared_.size() >= kKept)
        prepared_.erase(prepared_.begin());
    prepared_.emplace_back(reusable, std::move(query));
}

void Database::forgetPrepared() {
    for (auto& [sql, query] : prepared_)
        retire(std::move(query));
    prepared_.clear();
    engineKept_.clear();
}

std::optional<QSqlQuery> Database::takePrepared(const QString& sql) {
    for (auto it = prepared_.rbegin(); it != prepared_.rend(); ++it) {
        if (it->first != sql)
            continue;
        std::optional<QSqlQuery> kept(std::move(it->second));
        prepared_.erase(std::next(it).base());
        return kept;
    }
    return std::nullopt;
}

int Database::execute(const QString& sql, const ParamList& params) {
    ensureOpen();
    Statement st(*this, sql);
    st.bind(params);
    st.exec();
    return st.rowsAffected();
}

QVariant Database::scalar(const QString& sql, const ParamList& params) {
    ensureOpen();
    Statement st(*this, sql);
    st.bind(params);
    st.exec();
    if (st.columnCount() == 0 || !st.next())
        return {};
    return st.value(0);
}

QVariant Database::lastIdentity() {
    return scalar(dialect_->lastIdentitySql());
}

bool Database::hasTable(const QString& table) {
    return scalar(dialect_->tableExistsSql(), {{QStringLiteral("TableName"), table}}).isValid();
}

bool Database::hasColumn(const QString& table, const QString& column) {
    return scalar(dialect_->columnExistsSql(),
                  {{QStringLiteral("TableName"), table}, {QStringLiteral("ColumnName"), column}})
        .isValid();
}

bool Database::addColumnIfMissing(const QString& table, const QString& column, ColType type, int size) {
    if (hasColumn(table, column))
        return false;
    try {
        execute(QStringLiteral("ALTER TABLE %1 ADD %2 ").arg(table, column) + dialect_->typeSql(type, size));
        return true;
    } catch (const DatabaseError&) {
        if (inTransaction() || !hasColumn(table, column))
            throw;
        return false;
    }
}

bool Database::databaseExists(const ServerSpec& server, const QString& name) {
    checkName(name);
    if (server.engine == Engine::Sqlite)
        return QFileInfo::exists(server.sqliteFile(name));
    return withPostgresAdmin(server, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.addBindValue(pgName(name));
        if (!q.exec())
            throw DatabaseError(q.lastError().text());
        return q.next();
    });
}

void Database::createDatabase(const ServerSpec& server, const QString& name) {
    checkName(name);
    const auto dialect = Dialect::create(server.engine);
    if (server.engine == Engine::Sqlite) {
        const QString file = server.sqliteFile(name);
        if (QFileInfo::exists(file))
            throw DatabaseError(QStringLiteral("Database '%1' already exists (%2)").arg(name, file));
        if (!QDir().mkpath(server.folder))
            throw DatabaseError(QStringLiteral("Cannot create the folder %1").arg(server.folder));
    } else {
        withPostgresAdmin(server, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            // The name was checked above: letters, digits and "_" only.
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + pgName(name) +
                        QStringLiteral(" ENCODING 'UTF8'")))
                throw DatabaseError(dialect->translateError(q.lastError()));
            return 0;
        });
    }
    // A new SQLite file comes into being on its first open.
    if (server.engine == Engine::Sqlite) {
        const QString conn = QStringLiteral("zelt-create-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(dialect->driverName(), conn);
            db.setDatabaseName(server.sqliteFile(name));
            if (!db.open())
                throw DatabaseError(db.lastError().text());
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            db.close();
        }
        QSqlDatabase::removeDatabase(conn);
    }
    Database db(QStringLiteral("setup"));
    db.setServer(server);
    db.setDatabaseName(name);
    db.open();
    for (const QString& sql : dialect->setupSql())
        db.execute(sql);
}

void Database::dropDatabase(const ServerSpec& server, const QString& name) {
    checkName(name);
    if (server.engine == Engine::Sqlite) {
        const QString file = server.sqliteFile(name);
        for (const QString& suffix :
             {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(file + suffix);
        return;
    }
    withPostgresAdmin(server, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + pgName(name) +
                    QStringLiteral(" WITH (FORCE)")))
            throw DatabaseError(q.lastError().text());
        return 0;
    });
}

Transaction::Transaction(Database& db)
    : db_(db) {
    db_.startTransaction();
}

Transaction::~Transaction() {
    if (!done_)
        db_.rollback();
}

void Transaction::commit() {
    db_.commit();
    done_ = true;
}

} // namespace zelt::data
