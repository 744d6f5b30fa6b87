#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zelt::data {
class Database;
} // namespace zelt::data

namespace zelt::stress {

// What one saver process is asked to do.
struct WorkerTask {
    QString workDir;  // holds Server.Dat
    QString database; // the company database
    int index = 0;    // the saver's number, for its documents' tags
    int saves = 0;    // documents (or edits) still to commit
    quint32 seed = 0;
    QStringList sharedOrders; // edit these stored orders instead of saving new ones
};

// A saver: connects as the order form does and saves through the form's
// document class; reports on stdout, one line per step:
//   "S"                       a save starts
//   "C <number> <lines> <total>"  a new order committed
//   "E <number> <counter>"    an edit of a shared order committed; the counter is
//                             the order's Reference, one higher than it was read
//   "X"                       an edit was refused because another saver changed
//                             the order first (it is read again and retried)
// Returns the process's exit status (0 when all saves are committed).
int runWorker(const WorkerTask& task);

// Saves one new order in this process (the shared orders of --same-documents);
// its number.
QString saveOneOrder(const WorkerTask& task, int lines);

// The committed saves the savers reported, and the end check of the database.
struct Reported {
    struct Order {
        int lines = 0;
        QString total;
    };
    QHash<QString, Order> orders;           // by number
    int duplicateReports = 0;               // a number reported twice
    QHash<QString, QSet<int>> editCounters; // shared order -> counters written
    int overwrittenEdits = 0;               // a counter written by two commits
};

struct CheckResult {
    int duplicateNumbers = 0;
    int partialDocuments = 0;
    int lost = 0;
    QStringList details;
};

CheckResult checkDatabase(data::Database& db, const Reported& reported);

} // namespace zelt::stress
