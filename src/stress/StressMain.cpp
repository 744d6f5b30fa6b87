// zelt-stress: P saver processes save N foreign purchase orders each into a
// fresh company database through the order form's own save, while this
// program kills some of them with SIGKILL at random points of their saves
// and starts them again; at the end it checks that every number is unique,
// that no order is missing lines or lines their order, and that every save
// a saver reported as committed is there. With --same-documents the savers
// edit the same few stored orders at once instead, and the check proves that
// no committed edit was silently overwritten.

#include "stress/Stress.h"

#include "platform/data/Database.h"
#include "platform/data/Server.h"
#include "server/Procedures.h"
#include "server/SchemaBuilder.h"
#include "server/demo/DemoData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace zelt;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Only prints to stderr under the program's prefix; it does not end the run, so callers set failed
// or return a status themselves.
void fail(const QString& text) {
    std::fprintf(stderr, "zelt-stress: %s\n", text.toUtf8().constData());
}

// The parser's defaults (4, 50, 0) replace these defaults, so they only matter before parsing.
struct Options {
    QString server;
    int processes = 4;
    int saves = 50;
    int killPercent = 0;
    bool sameDocuments = false;
};

// One saver process and what it has committed so far.
struct Saver {
    int index = 0;
    // Counts C and E reports across every restart of this saver; launch asks a restarted process
    // only for what is left.
    int committed = 0;
    // Raised at each launch so that a restarted saver gets a new seed and does not replay the
    // random stream of the run that was killed.
    int starts = 0;
    QProcess* process = nullptr;
    // Bytes after the last newline, held until the rest of the line arrives.
    QByteArray pending;
    QElapsedTimer saveClock;
    // At most one kill is armed per process run; finished also reads it to tell a kill from a real
    // crash.
    bool killArmed = false;
};

// Launches the savers, parses their stdout reports into reported, kills some of them at random
// moments and relaunches those, and quits the event loop when each saver has ended for good.
class Run : public QObject {
public:
    Run(const Options& options, stress::WorkerTask base)
        : options_(options)
        , base_(std::move(base)) {}

    void start() {
        // Sized once before any launch; the lambdas in launch keep references to these elements,
        // so the vector must not be resized afterwards.
        savers_.resize(options_.processes);
        for (int i = 0; i < options_.processes; ++i) {
            savers_[i].index = i;
            launch(savers_[i]);
        }
    }

    stress::Reported reported;
    int killed = 0;
    int conflicts = 0;
    bool failed = false;

private:
    void launch(Saver& saver) {
        auto* p = new QProcess(this);
        saver.process = p;
        saver.pending.clear();
        saver.killArmed = false;
        p->setProgram(QCoreApplication::applicationFilePath());
        // Reruns this same executable in worker mode. --saves is what is still owed: 50 saves with
        // 17 committed restarts with 33. The seed is index*100003 plus the start count, so saver 2
        // gets 200006 first and 200007 after a restart.
        QStringList args{s("--worker"),   QString::number(saver.index),
                         s("--workdir"),  base_.workDir,
                         s("--database"), base_.database,
                         s("--saves"),    QString::number(options_.saves - saver.committed),
                         s("--seed"),     QString::number(quint32(saver.index * 100003 + saver.starts++))};
        if (!base_.sharedOrders.isEmpty())
            args << s("--shared") << base_.sharedOrders.join(QLatin1Char(','));
        p->setArguments(args);
        // The saver's stderr goes straight to this program's stderr; only stdout carries the
        // reports that read parses.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(p, &QProcess::readyReadStandardOutput, this, [this, &saver] { read(saver); });
        connect(p, &QProcess::finished, this,
                [this, &saver](int code, QProcess::ExitStatus status) { finished(saver, code, status); });
        p->start();
    }

    // Handles every complete line and keeps the unfinished tail: a buffer "C 7 3 10.00\nS" handles
    // the C line and keeps "S" for the next read.
    void read(Saver& saver) {
        saver.pending += saver.process->readAllStandardOutput();
        int end;
        while ((end = saver.pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(saver.pending.left(end)).trimmed();
            saver.pending.remove(0, end + 1);
            handle(saver, line);
        }
    }

    void handle(Saver& saver, const QString& line) {
        const QStringList part = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (part.isEmpty())
            return;
        if (part[0] == s("S")) {
            saver.saveClock.start();
            maybeKill(saver);
        } else if (part[0] == s("C") && part.size() == 4) {
            noteSaveTime(saver);
            ++saver.committed;
            if (reported.orders.contains(part[1]))
                ++reported.duplicateReports;
            reported.orders.insert(part[1], {part[2].toInt(), part[3]});
        } else if (part[0] == s("E") && part.size() == 3) {
            noteSaveTime(saver);
            ++saver.committed;
            QSet<int>& counters = reported.editCounters[part[1]];
            if (counters.contains(part[2].toInt()))
                ++reported.overwrittenEdits;
            counters.insert(part[2].toInt());
        } else if (part[0] == s("X")) {
            ++conflicts;
        }
    }

    // An exponential average weighted 0.1 to the newest save, timed from its S line: an average of
    // 20 ms and a 40 ms save give 22 ms.
    void noteSaveTime(Saver& saver) {
        if (saver.saveClock.isValid())
            averageMs_ = 0.9 * averageMs_ + 0.1 * double(saver.saveClock.elapsed());
    }

    // K percent of the saves get a kill at a random moment of the save's
    // usual length (a little beyond it, so that the commit itself and the
    // moment after it are hit too).
    void maybeKill(Saver& saver) {
        // With K at 30, a draw of 0 to 29 arms a kill, so about 30 percent of the saves that start
        // are hit.
        if (options_.killPercent <= 0 || saver.killArmed || int(random_.bounded(100)) >= options_.killPercent)
            return;
        saver.killArmed = true;
        // The delay is uniform from 0 up to the larger of 2 ms and 1.3 times the average; an
        // average of 20 ms gives 0 to 25 ms.
        const int delay = int(random_.bounded(quint32(qMax(2.0, averageMs_ * 1.3))));
        QProcess* p = saver.process;
        // The process is the timer's context, so the timer is dropped if the process object goes
        // first. A process that is no longer running gets no signal and is not counted as killed.
        QTimer::singleShot(delay, p, [this, p] {
            if (p->state() == QProcess::Running) {
                ::kill(pid_t(p->processId()), SIGKILL);
                ++killed;
            }
        });
    }

    // Output still buffered is read first, so commits reported just before the death are counted.
    // The process is deleted later because this runs inside its own signal.
    void finished(Saver& saver, int code, QProcess::ExitStatus status) {
        read(saver);
        saver.process->deleteLater();
        saver.process = nullptr;
        // A crash while a kill was armed is taken as this program's kill; the saver relaunches
        // with its remaining saves and does not count as finished.
        if (status == QProcess::CrashExit && saver.killArmed) {
            launch(saver); // killed by us: it goes on with what is left
            return;
        }
        if (status == QProcess::CrashExit || code != 0) {
            fail(s("saver %1 failed (%2)")
                     .arg(saver.index)
                     .arg(status == QProcess::CrashExit ? s("crashed") : s("exit status %1").arg(code)));
            failed = true;
        } else if (saver.committed < options_.saves) {
            fail(s("saver %1 ended after %2 of %3 saves")
                     .arg(saver.index)
                     .arg(saver.committed)
                     .arg(options_.saves));
            failed = true;
        }
        // Only savers that end for good are counted here, so relaunches never reach the quit
        // early.
        if (++finished_ == options_.processes)
            QCoreApplication::quit();
    }

    Options options_;
    stress::WorkerTask base_;
    QVector<Saver> savers_;
    // Seeded with this program's pid, apart from the savers' own seeds.
    QRandomGenerator random_{quint32(QCoreApplication::applicationPid())};
    double averageMs_ = 20;
    int finished_ = 0;
};

// Fills the task from the internal options; runWorker's answer becomes the process exit status.
int worker(const QCommandLineParser& cli) {
    stress::WorkerTask task;
    task.index = cli.value(s("worker")).toInt();
    task.workDir = cli.value(s("workdir"));
    task.database = cli.value(s("database"));
    task.saves = cli.value(s("saves")).toInt();
    task.seed = cli.value(s("seed")).toUInt();
    if (cli.isSet(s("shared")))
        task.sharedOrders = cli.value(s("shared")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return stress::runWorker(task);
}

int main2(QCoreApplication& app) {
    QCommandLineParser cli;
    cli.setApplicationDescription(
        s("Concurrent and killed savers of foreign purchase orders, and the check of "
          "what they leave in the database."));
    cli.addHelpOption();
    cli.addOptions({
        {s("server"), s("The database server (as in Server.Dat); a fresh SQLite folder by default."),
         s("SERVER")},
        {s("processes"), s("Saver processes."), s("P"), s("4")},
        {s("saves"), s("Committed saves per process."), s("N"), s("50")},
        {s("kill-percent"), s("Percent of saves during which the saver is killed."), s("K"), s("0")},
        {s("same-documents"), s("The savers edit the same three stored orders at once.")},
        {s("worker"), s("(internal) run as saver I."), s("I")},
        {s("workdir"), s("(internal)"), s("DIR")},
        {s("database"), s("(internal)"), s("NAME")},
        {s("seed"), s("(internal)"), s("S")},
        {s("shared"), s("(internal)"), s("NUMBERS")},
    });
    cli.process(app);
    // Saver processes return here, so only the parent process creates, seeds and checks the
    // database.
    if (cli.isSet(s("worker")))
        return worker(cli);

    Options o;
    o.processes = cli.value(s("processes")).toInt();
    o.saves = cli.value(s("saves")).toInt();
    o.killPercent = cli.value(s("kill-percent")).toInt();
    o.sameDocuments = cli.isSet(s("same-documents"));
    // Bad counts end with status 2 before any database is made.
    if (o.processes < 1 || o.saves < 1 || o.killPercent < 0 || o.killPercent > 100) {
        fail(s("--processes and --saves must be at least 1, --kill-percent from 0 to 100"));
        return 2;
    }

    // A fresh company database with the demo company's masters and numbering.
    QTemporaryDir dir;
    // Without --server, the temporary folder itself holds the SQLite data. Either way the text is
    // written as Server.Dat into that folder, which is the work directory every saver gets.
    const QString serverText = cli.isSet(s("server")) ? cli.value(s("server")) : s("sqlite:") + dir.path();
    QFile serverDat(QDir(dir.path()).filePath(s("Server.Dat")));
    if (!serverDat.open(QIODevice::WriteOnly | QIODevice::Text)) {
        fail(s("cannot write %1").arg(serverDat.fileName()));
        return 2;
    }
    serverDat.write(serverText.toUtf8() + "\n");
    serverDat.close();
    const data::ServerSpec server = data::ServerSpec::fromWorkDir(dir.path());
    stress::WorkerTask base;
    base.workDir = dir.path();
    // The pid in the name keeps runs started at the same time apart.
    base.database = s("STRESS_%1").arg(QCoreApplication::applicationPid());
    server::registerServerProcedures();
    data::Database::createDatabase(server, base.database);
    // Its destructor drops the database on any way out of main2, exceptions included, and swallows
    // drop errors. It is declared after dir, so it runs before the temporary folder is removed.
    struct Drop {
        data::ServerSpec server;
        QString name;
        ~Drop() {
            try {
                data::Database::dropDatabase(server, name);
            } catch (...) {
            }
        }
    } drop{server, base.database};
    {
        // Builds the schema and loads the demo company, which gives the masters and numbering the
        // savers need; the block ends before any saver starts.
        data::Database db(s("STRESS_SEED"));
        db.setServer(server);
        db.setDatabaseName(base.database);
        db.open();
        server::upgradeSchema(db, server::DatabaseKind::Company);
        server::loadDemoCompany(db, {});
    }
    // Three orders of three lines are saved in this process with seeds 1 to 3, and their trimmed
    // numbers go to every saver as the shared orders.
    if (o.sameDocuments)
        for (int i = 0; i < 3; ++i) {
            stress::WorkerTask t = base;
            t.seed = quint32(i + 1);
            base.sharedOrders << stress::saveOneOrder(t, 3).trimmed();
        }

    QElapsedTimer clock;
    clock.start();
    Run run(o, base);
    // Deferred until app.exec runs the event loop; exec returns when finished calls quit.
    QTimer::singleShot(0, &run, [&run] { run.start(); });
    app.exec();

    data::Database db(s("STRESS_CHECK"));
    db.setServer(server);
    db.setDatabaseName(base.database);
    db.open();
    const stress::CheckResult r = stress::checkDatabase(db, run.reported);
    db.close();
    for (const QString& d : r.details)
        fail(d);
    // Distinct order numbers plus distinct counters per shared order, with the overwritten edits
    // added back because the sets collapsed them: counters {2,3,4} with one repeat count as 4
    // saves.
    const int saves = int(run.reported.orders.size()) + [&] {
        int n = 0;
        for (const QSet<int>& c : run.reported.editCounters)
            n += int(c.size());
        return n + run.reported.overwrittenEdits;
    }();
    std::printf("stress: %d saves, %d killed, %d duplicate numbers, %d partial documents, %d lost\n", saves,
                run.killed, r.duplicateNumbers, r.partialDocuments, r.lost);
    std::fprintf(stderr, "zelt-stress: %s, %d processes, %.1f s%s\n",
                 server.engine == data::Engine::Sqlite ? "SQLite" : "PostgreSQL", o.processes,
                 double(clock.elapsed()) / 1000.0,
                 o.sameDocuments
                     ? qPrintable(s(", %1 edits refused as changed by another saver").arg(run.conflicts))
                     : "");
    // Exit status 1 for a saver failure or any finding of the check, 0 otherwise; usage, setup and
    // thrown errors give 2.
    const bool bad = run.failed || r.duplicateNumbers || r.partialDocuments || r.lost;
    return bad ? 1 : 0;
}

} // namespace

// An exception escaping main2, in the parent or in a saver, prints its message and ends the
// process with status 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return main2(app);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        return 2;
    }
}
