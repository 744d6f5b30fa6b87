#pragma once

#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Params.h"
#include "platform/data/Server.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zelt::data {

class DataSet;
class Statement;

// A statement prepared on the embedded engine itself, finalized when it goes.
struct FinalizeEngineStatement {
    void operator()(sqlite3_stmt* st) const;
};
using EngineStatement = std::unique_ptr<sqlite3_stmt, FinalizeEngineStatement>;

// A result still being read on a connection, its rows fetched as a grid
// needs them. Another statement on the same connection would cut it short
// (PostgreSQL drops the rest of a result read row by row) or be disturbed by
// it (an SQLite rollback aborts pending reads), so the connection has every
// pending read finished before it is used for anything else.
class PendingRead {
public:
    virtual void finishRead() = 0;

protected:
    ~PendingRead() = default;
};

// A named connection to one database of a server, with the transaction
// calls the forms use around a save, and the dialect of its engine.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(const QString& alias = {}, QObject* parent = nullptr);
    ~Database() override;

    const QString& alias() const { return alias_; }
    void setServer(const ServerSpec& server);
    const ServerSpec& server() const { return server_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& databaseName() const { return databaseName_; }

    // Run before every connect (they may change server and name) and after
    // every successful connect.
    std::function<void(Database&)> beforeConnect;
    std::function<void(Database&)> afterConnect;

    // Opens the connection. A database that does not exist is an error, it
    // is never created here (see createDatabase).
    void open();
    void close();
    bool isOpen() const;

    // Once a statement has failed inside a transaction, commit() refuses on
    // every engine and says that nothing was saved: the caller rolls back.
    // A connection lost inside a transaction is not made again until the
    // caller has rolled back: every statement fails meanwhile, so that no
    // part of a document is written on its own in autocommit.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // Told by every statement that fails on this connection.
    void noteStatementFailed() { failedInTransaction_ = failedInTransaction_ || inTransaction_; }

    // A data set whose cached updates were written in the open transaction:
    // its cache becomes the stored state when the transaction commits, and
    // stays pending, to be written again, when it rolls back. Written
    // outside a transaction, the rows are stored at once.
    void noteApplied(DataSet* dataSet);
    bool hasApplied(const DataSet* dataSet) const;

    // A statement that is done with: PostgreSQL cannot free a prepared
    // statement inside a failed transaction, so it is kept until the
    // rollback and freed then. Otherwise, on a server, a statement prepared
    // from the text `reusable` (empty for one that was not prepared or that
    // failed) is kept for the next statement of that text.
    void retire(QSqlQuery&& query, const QString& reusable = {});
    // A prepared statement kept for that text, taken out, if there is one.
    // The server has parsed and planned it already, and Qt's driver pays a
    // round trip to prepare a statement and another to free it.
    std::optional<QSqlQuery> takePrepared(const QString& sql);
    // Lets the statements kept go, after a change to the tables' shape.
    void forgetPrepared();

    // The embedded engine's own connection, which its reading statements
    // are prepared on directly; null on a server and while closed.
    sqlite3* engine() const { return engine_; }
    // A reading statement of the embedded engine that is done with, kept
    // for the next statement of the same text: parsing and planning an
    // order's line statement of nine joins again cost about a twentieth of
    // reading its thousand lines. The statement is reset first, so it holds
    // no read lock.
    void keepEngineStatement(const QString& sql, EngineStatement st);
    EngineStatement takeEngineStatement(const QString& sql);
    // Statements holding an engine statement: closing the connection
    // finalizes theirs first, or the engine would refuse to close.
    void addEngineUser(Statement* st) { engineUsers_.push_back(st); }
    void removeEngineUser(Statement* st);

    // Runs one statement with named parameters; the number of rows changed.
    int execute(const QString& sql, const ParamList& params = {});
    // The first column of the first row, null when there is no row.
    QVariant scalar(const QString& sql, const ParamList& params = {});

    // The identity most recently generated on this connection, or null.
    QVariant lastIdentity();
    bool hasTable(const QString& table);
    bool hasColumn(const QString& table, const QString& column);
    // Adds a column an older database lacks (outside a transaction); true
    // when this call added it. Two workstations starting at once may both
    // find it missing: the one whose ALTER fails finds it there and goes on.
    bool addColumnIfMissing(const QString& table, const QString& column, ColType type, int size);

    const Dialect& dialect() const { return *dialect_; }
    // The connection, for a statement to run on: pending reads are finished
    // first.
    QSqlDatabase connection();

    void addPendingRead(PendingRead* read) { pendingReads_.push_back(read); }
    void removePendingRead(PendingRead* read);

    // The server's databases: these need no open connection.
    static bool databaseExists(const ServerSpec& server, const QString& name);
    static void createDatabase(const ServerSpec& server, const QString& name);
    static void dropDatabase(const ServerSpec& server, const QString& name);

private:
    void ensureOpen();
    void endTransaction(bool committed);
    QSqlDatabase handle() const;
    void finishPendingReads();
    void finishPendingReadsQuietly();
    // Finalizes every statement on the embedded engine's connection.
    void releaseEngine();

    QString alias_;
    QString connectionName_;
    ServerSpec server_;
    QString databaseName_;
    std::unique_ptr<Dialect> dialect_;
    bool inTransaction_ = false;
    bool failedInTransaction_ = false;
    std::vector<QPointer<DataSet>> applied_;
    std::vector<QSqlQuery> retired_;
    std::vector<std::pair<QString, QSqlQuery>> prepared_; // the last kept last
    std::vector<PendingRead*> pendingReads_;
    sqlite3* engine_ = nullptr;
    std::vector<std::pair<QString, EngineStatement>> engineKept_; // the last kept last
    std::vector<Statement*> engineUsers_;
};

// A transaction for one scope: started in the constructor, rolled back in the
// destructor unless committed, so that an error anywhere in a save can never
// leave a transaction open.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace zelt::data
