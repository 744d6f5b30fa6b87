/*
 * Builds search statements as BoundSql values, each a list of lines plus named parameters: for
 * warehouses, vendors and lots, and the attribute-range subqueries a search can add. Each builder
 * appends lines in statement order and sets the parameters by name. applySql then loads a finished
 * statement into a query, closing the query first.
 */
#include "lookup/ListSearchSql.h"

#include "lookup/SearchSql.h"
#include "masters/MasterQuery.h"
#include "platform/data/Query.h"

#include <stdexcept>

namespace zelt::lookup {

namespace {

// A pattern that matches the text as it stands ("%" and "_" included)
// followed by anything: the codes of one attribute group.
QString literalPrefix(const QString& text) {
    // Puts "!" before each "%" and "_", then adds "%". For a text that likeText leaves as "A_1",
    // the pattern is "A!_1%", which matches "A_1" itself followed by anything.
    QString pattern = likeText(text);
    pattern.replace(QLatin1Char('%'), QStringLiteral("!%")).replace(QLatin1Char('_'), QStringLiteral("!_"));
    return pattern + QLatin1Char('%');
}

// The conditions joined by "and" after a single "where"; nothing when there
// are none.
void addWhere(QStringList& sql, const QStringList& conditions) {
    // ["a","b"] gives "where a" and "and b"; an empty list adds no line.
    for (int i = 0; i < conditions.size(); ++i)
        sql << (i == 0 ? QStringLiteral("where ") : QStringLiteral("and ")) + conditions[i];
}

} // namespace

void applySql(data::Query& query, const BoundSql& statement) {
    // The query is closed before its statement is replaced; the parameters are then set in the
    // order they were added.
    query.close();
    query.sql() = statement.sql;
    for (int i = 0; i < statement.params.count(); ++i)
        query.setParam(statement.params.at(i).name, statement.params.at(i).value);
}

void addAttrRangeConditions(BoundSql& into, const QString& outerId, const QString& attrTable,
                            const QString& idColumn, const QVector<AttrRange>& ranges) {
    // These names go into the text unquoted, so each must be plain or the call throws.
    for (const QString& name : {outerId, attrTable, idColumn})
        if (!isPlainName(name))
            throw std::invalid_argument("attribute range: " + name.toStdString() + " is not a plain name");
    for (int i = 0; i < ranges.size(); ++i) {
        const QString group = ranges[i].groupCode.trimmed();
        const QString begin = ranges[i].beginCode.trimmed();
        const QString end = ranges[i].endCode.trimmed();
        // A range with neither a begin nor an end adds nothing. Numbering still follows the
        // position in the list, so ranges 1 and 3 alone use AttrGroup1 and AttrGroup3.
        if (begin.isEmpty() && end.isEmpty())
            continue;
        const QString n = QString::number(i + 1);
        QString where = QStringLiteral("(GroupCode Like :AttrGroup%1%2)").arg(n, kLikeEscape);
        into.params.set(QStringLiteral("AttrGroup") + n, literalPrefix(group));
        // The attributes of the longer groups that start with this one.
        for (int j = 0; j < ranges.size(); ++j) {
            const QString other = ranges[j].groupCode.trimmed();
            // Groups no longer than this one, this one included, are passed over, and the test
            // ignores case. With the groups "A" and "AB", the range of "A" adds "Not Like
            // :AttrGroup1Not2" bound to "AB%".
            if (other.size() <= group.size() || !other.startsWith(group, Qt::CaseInsensitive))
                continue;
            const QString name = QStringLiteral("AttrGroup%1Not%2").arg(n).arg(j + 1);
            where += QStringLiteral(" And (GroupCode Not Like :%1%2)").arg(name, kLikeEscape);
            into.params.set(name, literalPrefix(other));
        }
        if (!begin.isEmpty()) {
            where += QStringLiteral(" And (GroupCode >= :AttrBegin%1)").arg(n);
            // The begin and end are prefixed with the group and compared as text. With the group
            // "A" and the begin "10", this gives GroupCode >= "A10".
            into.params.set(QStringLiteral("AttrBegin") + n, group + begin);
        }
        if (!end.isEmpty()) {
            where += QStringLiteral(" And (GroupCode <= :AttrEnd%1)").arg(n);
            into.params.set(QStringLiteral("AttrEnd") + n, group + end);
        }
        // Each range becomes its own In subquery starting with "And", so a row must meet every
        // range given. The caller's statement must already have its Where line.
        into.sql << QStringLiteral("And (%1 In (Select %2 From %3 Where %4))")
                        .arg(outerId, idColumn, attrTable, where);
    }
}

// locationMode 1 keeps the non-locations and 2 only the locations; any other value adds no
// location condition.
BoundSql warehouseSearchSql(bool activeOnly, int locationMode, const QString& text, bool userWarehouses) {
    BoundSql out;
    out.sql << QStringLiteral("select W.code, W.name from warehouse W");
    QStringList where;
    if (activeOnly)
        where << QStringLiteral("(Coalesce(W.blocked,'N') <> 'Y')");
    if (locationMode == 1)
        where << QStringLiteral("(Coalesce(W.IsLocation,'N') <> 'Y')");
    else if (locationMode == 2)
        where << QStringLiteral("(Coalesce(W.IsLocation,'N') = 'Y')");
    if (!text.trimmed().isEmpty()) {
        where << QStringLiteral("((W.code like :GetText%1) or (W.name like :GetText%1))").arg(kLikeEscape);
        out.params.set(QStringLiteral("GetText"), likeContains(text));
    }
    // The user's warehouses limit the list only together with activeOnly; with activeOnly false,
    // userWarehouses has no effect.
    if (activeOnly && userWarehouses) {
        where << masters::userWarehouseFilter();
        out.params.set(QStringLiteral("UserWh"), masters::currentUserId());
    }
    addWhere(out.sql, where);
    out.sql << QStringLiteral("order by W.code");
    return out;
}

BoundSql vendorSearchSql(const VendorFilter& filter) {
    BoundSql out;
    // The vendor's first contact, the one entered first.
    out.sql << QStringLiteral("Select V.Code, V.Name, V.DueDays, V.Remark, V.PhoneNo, V.FaxNo,")
            << QStringLiteral("  (Select C.Name From vendorcontact C Where C.Id = (Select Min(F.Id) From "
                              "vendorcontact F Where F.Vendor = V.Id)) As Attention")
            << QStringLiteral("From Vendor V")
            << QStringLiteral("Where (V.Code Like :GetCode%1)").arg(kLikeEscape);
    // The code condition and its parameter are always present, so the fixed Where line always has
    // a value to bind.
    out.params.set(QStringLiteral("GetCode"), likePrefix(filter.code));
    if (!filter.name.trimmed().isEmpty()) {
        out.sql << QStringLiteral("And (V.Name Like :GetName%1)").arg(kLikeEscape);
        out.params.set(QStringLiteral("GetName"), likeContains(filter.name));
    }
    // A vendor without the flag counts as "N" and is listed.
    if (!filter.showBlocked)
        out.sql << QStringLiteral("And (Coalesce(V.Blocked,'N') <> 'Y')");
    if (!filter.seeImport)
        out.sql << QStringLiteral("And (Coalesce(V.VendorImport,'N') <> 'Y')");
    // The attribute lines come after the fixed conditions and begin with "And", after the Where
    // line written above.
    addAttrRangeConditions(out, QStringLiteral("V.Id"), QStringLiteral("VendorAttribute"),
                           QStringLiteral("Vendor"), filter.attributes);
    out.sql << (filter.byName ? QStringLiteral("Order By V.Name") : QStringLiteral("Order By V.Code"));
    return out;
}

BoundSql lotSearchSql(const QString& code, const QString& description, int dateCondition, const QDate& date,
                      LotOrder order) {
    BoundSql out;
    out.sql << QStringLiteral("SELECT Id, Code, Description, ExpiredDate, HasExpired FROM LotNo")
            << QStringLiteral("WHERE (Code Like :GetCode%1) And").arg(kLikeEscape);
    out.params.set(QStringLiteral("GetCode"), likePrefix(code));
    // The operator is taken from the fixed list, never from a text.
    if (dateCondition >= 0 && dateCondition < kLotDateConditions.size() - 1) {
        // Only a lot marked "N" never expires, as the lot check of a line has
        // it: a lot without the flag expires on its date.
        out.sql << QStringLiteral("((ExpiredDate %1 :GetDate) Or (HasExpired = 'N')) And")
                       .arg(kLotDateConditions[dateCondition]);
        out.params.set(QStringLiteral("GetDate"), date);
    }
    // Coalesce lets a lot without a description match the pattern as an empty text.
    out.sql << QStringLiteral("(Coalesce(Description,'') Like :GetDesc%1)").arg(kLikeEscape);
    out.params.set(QStringLiteral("GetDesc"), likePrefix(description));
    // Each of the three orders adds its order line; a value outside them adds none.
    switch (order) {
    case LotOrder::Code:
        out.sql << QStringLiteral("ORDER BY Code");
        break;
    case LotOrder::Description:
        out.sql << QStringLiteral("ORDER BY Description");
        break;
    case LotOrder::ExpiredDate:
        out.sql << QStringLiteral("ORDER BY ExpiredDate");
        break;
    }
    return out;
}

} // namespace zelt::lookup
