#pragma once

#include "platform/data/Database.h"
#include "server/SchemaBuilder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace zelt::bench {

// A company database at the current schema for one benchmark run, dropped
// when the run ends: embedded SQLite in a temporary folder, or the PostgreSQL
// server named by ZELT_BENCH_SERVER ("host:port", login zelt unless PGUSER
// says).
class BenchCompany {
public:
    explicit BenchCompany(const QString& prefix)
        : name(QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid())) {
        const QString text = qEnvironmentVariable("ZELT_BENCH_SERVER").trimmed();
        server = data::ServerSpec::fromText(text.isEmpty() ? QStringLiteral("sqlite:") + dir_.path() : text,
                                            dir_.path());
        data::Database::dropDatabase(server, name);
        data::Database::createDatabase(server, name);
        db = std::make_unique<data::Database>(QStringLiteral("DMDATA"));
        db->setServer(server);
        db->setDatabaseName(name);
        db->open();
        server::upgradeSchema(*db, server::DatabaseKind::Company);
    }
    ~BenchCompany() {
        db.reset();
        data::Database::dropDatabase(server, name);
    }
    BenchCompany(const BenchCompany&) = delete;
    BenchCompany& operator=(const BenchCompany&) = delete;

    const char* engine() const { return server.engine == data::Engine::Sqlite ? "sqlite" : "postgres"; }

private:
    QTemporaryDir dir_; // first: the others are made in it

public:
    data::ServerSpec server;
    QString name;
    std::unique_ptr<data::Database> db;
};

} // namespace zelt::bench
