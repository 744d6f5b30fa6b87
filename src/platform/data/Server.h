#pragma once

#include <QString>

namespace zelt::data {

enum class Engine { Sqlite, Postgres };

// Where the databases live, as a server text names it:
//   empty              the embedded store, folder data/ of the working directory
//   sqlite:<folder>    the embedded store in that folder
//   host[:port]        a PostgreSQL server
struct ServerSpec {
    Engine engine = Engine::Sqlite;
    QString folder; // embedded store: one file per database
    QString host;   // PostgreSQL
    int port = 5432;
    QString user; // PostgreSQL login
    QString password;
    int connectTimeoutSeconds = 5;

    // Reads the server text; relative folders are taken from workDir.
    static ServerSpec fromText(const QString& serverText, const QString& workDir);
    // The first line of "Server.Dat" in workDir, exactly as written; empty
    // when the file cannot be opened.
    static QString readServerName(const QString& workDir);
    // The server used when "Server.Dat" names none: ZELT_DEFAULT_SERVER when
    // it is set and not blank, otherwise kEmbeddedDefault.
    static constexpr const char* kEmbeddedDefault = "sqlite:data";
    static QString defaultServerText();
    // Where the databases are for a program working in workDir: the server
    // the first line of its "Server.Dat" names, or defaultServer when the
    // file is missing or that line is blank. The program's two connections,
    // the admin tool and the tests all ask this one function.
    static ServerSpec fromWorkDir(const QString& workDir, const QString& defaultServer = defaultServerText());

    // The file of a database in the embedded store.
    QString sqliteFile(const QString& databaseName) const;
    QString describe() const;
};

} // namespace zelt::data
