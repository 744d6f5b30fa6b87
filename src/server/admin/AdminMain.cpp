// zelt-admin: creates and upgrades the databases of the suite, and loads the
// demo company. It finds the server as the program does (Server.Dat in the
// working directory, else the default server) unless --server names one.

#include "platform/data/Database.h"
#include "server/Databases.h"
#include "server/Procedures.h"
#include "server/SchemaBuilder.h"
#include "server/demo/DemoData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

using namespace zelt;

namespace {

// Made on the first call and reused afterwards, so every function writes through one buffer.
// Callers flush it before slow work so that the message appears before the wait.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
// The standard-error twin of out(). main writes the text of any error that escapes run here.
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Used both as the name of the demo company database and as the database name the demo
// configuration registers for the company, so the two always agree.
const QString kDemo = QStringLiteral("DEMO");

// Prints the help text and returns status unchanged, so callers can write return usage(n). Status
// 0 (help was asked for) goes to standard output; any other status goes to standard error.
int usage(int status) {
    (status == 0 ? out() : err())
        << "Usage: zelt-admin [--server TEXT] COMMAND\n"
           "  create-config          create the configuration database ZELT_CONFIG\n"
           "  create-company NAME    create a company database and register it\n"
           "  demo [--large]         create the configuration database and the demo company DEMO\n"
           "                         when they do not exist and load the demo data; --large adds\n"
           "                         100,000 products, 10,000 vendors and 50,000 orders\n"
           "  upgrade                bring every database to the current schema (safe to repeat)\n"
           "--server: empty or sqlite:<folder> for the embedded store, host[:port] for PostgreSQL;\n"
           "without it the first line of Server.Dat in the working directory decides, and\n"
           "ZELT_DEFAULT_SERVER (default sqlite:data) when that file names none.\n";
    out().flush();
    err().flush();
    return status;
}

// Checks each part of the demo on its own and creates only what is missing. With both databases
// present, a second run changes nothing, except that --large still adds the large volume while
// Product holds fewer than 100,000 rows. created records whether any step ran, which picks the
// closing message.
int demo(const data::ServerSpec& server, bool large) {
    QElapsedTimer timer;
    timer.start();
    server::DemoOptions options;
    options.large = large;
    bool created = false;
    // The configuration rows first: the demo users, menus and the company
    // DEMO keep their fixed ids only in a configuration database of their own.
    if (!server::configDatabaseExists(server)) {
        out() << "Creating the configuration database ZELT_CONFIG on " << server.describe() << " ...\n";
        out().flush();
        server::createConfigDatabase(server);
        try {
            data::Database config(QStringLiteral("CONFIG"));
            config.setServer(server);
            config.setDatabaseName(server::configDatabaseName(server));
            config.open();
            server::loadDemoConfig(config, kDemo, options);
        } catch (...) {
            // Half a demo is worse than none: the next run starts afresh.
            data::Database::dropDatabase(server, QStringLiteral("ZELT_CONFIG"));
            throw;
        }
        created = true;
    }
    // Set up before the existence test because both the creation branch and the large-volume step
    // below open it.
    data::Database company(kDemo);
    company.setServer(server);
    company.setDatabaseName(kDemo);
    if (!data::Database::databaseExists(server, kDemo)) {
        out() << "Creating the demo company database DEMO ...\n";
        out().flush();
        server::createCompanyDatabase(server, kDemo);
        try {
            company.open();
            server::loadDemoCompany(company, options);
        } catch (...) {
            // Closes the connection to the company database before that database is dropped.
            company.close();
            data::Database::dropDatabase(server, kDemo);
            throw;
        }
        created = true;
    }
    if (large) {
        company.open();
        // The count keeps --large repeatable: once the large volume is loaded, Product holds at
        // least 100,000 rows and this step is skipped.
        if (company.scalar(QStringLiteral("SELECT COUNT(*) FROM Product")).toLongLong() < 100000) {
            out() << "Adding the large volume to DEMO: 100,000 products, 10,000 vendors, 50,000 orders "
                     "(this takes a while) ...\n";
            out().flush();
            server::loadLargeVolume(company, options.runYear);
            created = true;
        }
    }
    if (created)
        out() << "The demo company is ready (" << timer.elapsed() / 1000.0 << " s).\n";
    else
        out() << "The configuration database and the demo company DEMO exist already; nothing to do.\n";
    return 0;
}

// args excludes the program name. An optional leading --server TEXT is removed first, then the
// server is resolved and the server procedures are registered before any command runs. Each
// command accepts only its exact argument count; anything else returns usage(2). Example:
// "--server sqlite:data demo --large" leaves rest = [demo, --large] and calls demo(server, true).
int run(const QStringList& args) {
    QStringList rest = args;
    QString serverText;
    bool serverGiven = false;
    // --server is recognised only as the very first argument; in any later position it falls
    // through to usage(2).
    if (!rest.isEmpty() && rest.first() == QLatin1String("--server")) {
        if (rest.size() < 2)
            return usage(2);
        serverText = rest.at(1);
        serverGiven = true;
        rest = rest.mid(2);
    }
    if (rest.isEmpty())
        return usage(2);
    const QString cwd = QDir::currentPath();
    const data::ServerSpec server =
        serverGiven ? data::ServerSpec::fromText(serverText, cwd) : data::ServerSpec::fromWorkDir(cwd);
    server::registerServerProcedures();
    const QString command = rest.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("help"))
        return usage(0);
    if (command == QLatin1String("create-config") && rest.isEmpty()) {
        server::createConfigDatabase(server);
        out() << "Created ZELT_CONFIG on " << server.describe() << "\n";
        return 0;
    }
    if (command == QLatin1String("create-company") && rest.size() == 1) {
        server::createCompanyDatabase(server, rest.first());
        out() << "Created company database " << rest.first() << " on " << server.describe() << "\n";
        return 0;
    }
    // demo accepts either no further argument or exactly --large, so a non-empty rest here always
    // means the large volume.
    if (command == QLatin1String("demo") &&
        (rest.isEmpty() || rest == QStringList{QStringLiteral("--large")}))
        return demo(server, !rest.isEmpty());
    if (command == QLatin1String("upgrade") && rest.isEmpty()) {
        const QStringList done = server::upgradeAll(server);
        // upgradeAll returns the names of the databases it upgraded; an empty list is reported as
        // a missing configuration database.
        if (done.isEmpty())
            out() << "No configuration database on " << server.describe() << "; nothing upgraded.\n";
        for (const QString& name : done)
            out() << "Upgraded " << name << "\n";
        return 0;
    }
    return usage(2);
}

} // namespace

// The exit code is whatever run returns (0 on success, 2 on a usage error), or 1 when a
// DatabaseError or another std::exception escapes. Exceptions of other types are not caught here.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelt-admin"));
    try {
        return run(app.arguments().mid(1));
    } catch (const data::DatabaseError& e) {
        err() << "zelt-admin: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err() << "zelt-admin: " << e.what() << "\n";
        return 1;
    }
}
