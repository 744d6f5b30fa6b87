#include "stress/Stress.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace zelt::stress {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

int count(data::Database& db, const char* sql) {
    return db.scalar(s(sql)).toInt();
}

} // namespace

CheckResult checkDatabase(data::Database& db, const Reported& reported) {
    CheckResult r;
    // Two orders under one number, and a number two savers both reported.
    r.duplicateNumbers =
        count(db, "SELECT COUNT(*) FROM (SELECT PoNo FROM FrPoHd GROUP BY PoNo HAVING COUNT(*) > 1) d") +
        reported.duplicateReports;
    if (r.duplicateNumbers > 0)
        r.details << s("orders share a number");

    // A header without its lines, lines without their header, and reported
    // orders whose lines are not all there.
    const int bare = count(db, "SELECT COUNT(*) FROM FrPoHd H WHERE NOT EXISTS "
                               "(SELECT 1 FROM FrPoDt D WHERE D.FrPoHd = H.ID)");
    const int orphans = count(db, "SELECT COUNT(*) FROM FrPoDt D WHERE NOT EXISTS "
                                  "(SELECT 1 FROM FrPoHd H WHERE H.ID = D.FrPoHd)");
    r.partialDocuments = bare + orphans;
    if (bare)
        r.details << s("%1 order headers without lines").arg(bare);
    if (orphans)
        r.details << s("%1 order lines without their header").arg(orphans);

    // Every committed save that was reported is there, whole, with its total.
    data::Query stored(&db);
    stored.setSql(s("SELECT H.PoNo, H.Total, (SELECT COUNT(*) FROM FrPoDt D WHERE D.FrPoHd = H.ID) AS Lines "
                    "FROM FrPoHd H"));
    stored.open();
    QHash<QString, Reported::Order> found;
    for (stored.first(); !stored.eof(); stored.next())
        found.insert(stored.field(s("PoNo")).asString().trimmed(),
                     {stored.field(s("Lines")).asInteger(),
                      QString::number(stored.field(s("Total")).asFloat(), 'f', 2)});
    for (auto it = reported.orders.cbegin(); it != reported.orders.cend(); ++it) {
        const auto f = found.constFind(it.key());
        if (f == found.cend()) {
            ++r.lost;
            r.details << s("%1 was reported saved and is missing").arg(it.key());
        } else if (f->lines != it->lines || f->total != it->total) {
            ++r.partialDocuments;
            r.details << s("%1: %2 lines, total %3 stored; %4 lines, total %5 saved")
                             .arg(it.key())
                             .arg(f->lines)
                             .arg(f->total)
                             .arg(it->lines)
                             .arg(it->total);
        }
    }

    // Shared orders: two commits that wrote the same counter both read the
    // same version, so one silently overwrote the other; and the stored
    // counter is at least the highest one a commit reported.
    r.lost += reported.overwrittenEdits;
    if (reported.overwrittenEdits)
        r.details << s("%1 committed edits were overwritten by another saver").arg(reported.overwrittenEdits);
    for (auto it = reported.editCounters.cbegin(); it != reported.editCounters.cend(); ++it) {
        int highest = 0;
        for (const int c : it.value())
            highest = qMax(highest, c);
        const int now = db.scalar(s("SELECT Reference FROM FrPoHd WHERE PoNo = :n"), {{s("n"), it.key()}})
                            .toString()
                            .toInt();
        if (now < highest) {
            ++r.lost;
            r.details << s("%1: counter %2 stored, %3 committed").arg(it.key()).arg(now).arg(highest);
        }
    }
    return r;
}

} // namespace zelt::stress
