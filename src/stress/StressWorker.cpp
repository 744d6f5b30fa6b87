/*
 * Runs one stress worker that saves purchase orders through an OrderSession and reports each step
 * on stdout as short lines. "S" is written before each save attempt. "C number lines total"
 * follows a new order and "E number counter" follows an edit of a shared order. "X" marks a
 * shared-order save that lost to another saver. saveOneOrder creates the order that workers later
 * share, and runWorker either edits shared orders at random or creates new ones until it has
 * task.saves successes. The random generator is seeded from task.seed, so one seed repeats the
 * same choices.
 */
#include "stress/Stress.h"

#include "stress/OrderSession.h"

#include "platform/data/DataError.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoDocument.h"
#include "server/Procedures.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QDate>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>

namespace zelt::stress {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Flushes after every line so that a process reading the pipe sees each marker as soon as it is
// written.
void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Formats the header Total with two decimals; for example, 1234.5 becomes "1234.50".
QString totalText(purchasing::PoDocument& doc) {
    return QString::number(doc.QHd->field(s("Total")).asFloat(), 'f', 2);
}

// Recognises a conflict only by its message text, ignoring case; editOrder rethrows every other
// DatabaseError.
bool anotherUserChanged(const data::DatabaseError& e) {
    return e.message().contains(s("another user changed the record"), Qt::CaseInsensitive);
}

// One edit of a shared order: its Reference counted up by one and its
// first line's quantity changed. False when another saver was first.
bool editOrder(OrderSession& session, const QString& number, QRandomGenerator& random) {
    auto doc = session.document();
    // Failing to open the order is fatal for the worker, unlike losing a save race.
    if (doc->openNumber(number) != purchasing::PoNumberStep::Opened)
        throw data::DatabaseError(s("The shared order could not be opened: ") + session.told());
    data::Query& hd = *doc->QHd;
    // Reference holds the counter as text; toInt gives 0 for empty or non-numeric text, so the
    // first edit writes "1".
    const int counter = hd.field(s("Reference")).asString().toInt();
    hd.edit();
    hd.setValue(s("Reference"), QString::number(counter + 1));
    hd.post();
    data::Query& dt = *doc->QDt;
    dt.first();
    dt.edit();
    // bounded(50) yields 0..49, so the quantity is 1..50.
    dt.setValue(s("Quantity"), double(1 + random.bounded(50)));
    dt.post();
    say(s("S"));
    try {
        const purchasing::PoSaveResult r = doc->save();
        // A refused save counts as a lost race; session.told() is called and its text is dropped.
        if (r.outcome != purchasing::PoSaveOutcome::Saved) {
            say(s("X"));
            session.told();
            return false;
        }
    } catch (const data::DatabaseError& e) {
        // Only the conflict message means another saver was first; any other error reaches the
        // caller.
        if (!anotherUserChanged(e))
            throw;
        say(s("X"));
        return false;
    }
    say(s("E %1 %2").arg(number).arg(counter + 1));
    return true;
}

} // namespace

QString saveOneOrder(const WorkerTask& task, int lines) {
    OrderSession session(task.workDir, task.database, task.index);
    QRandomGenerator random(task.seed);
    auto doc = session.document();
    session.fill(*doc, lines, random, s("SHARED"));
    if (doc->save().outcome != purchasing::PoSaveOutcome::Saved)
        throw data::DatabaseError(s("The shared order was not saved: ") + session.told());
    return doc->PrintNo;
}

// Returns 0 after task.saves successful saves and 3 when a new order's save is refused. With
// shared orders, lost edits are not counted, so the loop runs until enough edits succeed.
int runWorker(const WorkerTask& task) {
    OrderSession session(task.workDir, task.database, task.index);
    QRandomGenerator random(task.seed);
    int done = 0;
    while (done < task.saves) {
        if (!task.sharedOrders.isEmpty()) {
            // Picks one of the shared numbers uniformly; a non-empty list puts the whole run in
            // edit mode.
            const QString& number = task.sharedOrders[int(random.bounded(quint32(task.sharedOrders.size())))];
            if (editOrder(session, number, random))
                ++done;
            continue;
        }
        auto doc = session.document();
        // Gives 2..5 lines per new order.
        const int lines = 2 + int(random.bounded(4));
        // The label "W<index>-<seed>" tells apart the orders of different workers.
        session.fill(*doc, lines, random, s("W%1-%2").arg(task.index).arg(task.seed));
        say(s("S"));
        const purchasing::PoSaveResult r = doc->save();
        if (r.outcome != purchasing::PoSaveOutcome::Saved) {
            std::fprintf(stderr, "stress worker %d: a save was refused: %s\n", task.index,
                         session.told().toUtf8().constData());
            return 3;
        }
        say(s("C %1 %2 %3").arg(doc->PrintNo).arg(lines).arg(totalText(*doc)));
        ++done;
    }
    return 0;
}

} // namespace zelt::stress
