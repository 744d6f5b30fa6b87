/*
 * Report holds a report definition together with variables and data sets that are stored under
 * upper-cased names, so lookups ignore case. prepare checks each of the definition's queries with
 * selectOnlyFault, binds its parameters from the variables, opens it on db_ and adds it beside the
 * caller's data sets. It then runs Engine once, and runs it again with the first run's page count
 * when any template names TOTALPAGES.
 */
#include "platform/report/Report.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/SqlText.h"
#include "platform/report/Engine.h"
#include "platform/report/ReportError.h"

#include <memory>
#include <vector>

namespace zelt::report {

// Variables from the definition come first; a later setVariable with the same name in any case
// replaces them.
Report::Report(ReportDefinition definition)
    : def_(std::move(definition)) {
    for (const VariableDef& v : def_.variables)
        variables_.insert(v.name.toUpper(), v.value);
}

Report Report::fromFile(const QString& path) {
    return Report(readReportFile(path));
}

void Report::setVariable(const QString& name, const QVariant& value) {
    variables_.insert(name.toUpper(), value);
}

QVariant Report::variable(const QString& name) const {
    return variables_.value(name.toUpper());
}

// A null data set may be given here; prepare leaves it out.
void Report::setDataSet(const QString& name, data::DataSet* dataSet) {
    dataSets_.insert(name.toUpper(), dataSet);
}

// Returns an empty string when the query is accepted, and a message otherwise. "SELECT 1; DROP
// TABLE t" is refused at D as a second statement, while "SELECT 1;" followed only by spaces or
// comments is accepted.
QString selectOnlyFault(const QString& sql) {
    // Words and semicolons outside quoted texts, quoted names and comments.
    // Where the two engines read a text differently, the text is refused, so
    // that nothing this reads as quoted or as a comment is a second statement
    // on the server: a backslash in a quoted text (PostgreSQL's E'\'' runs
    // on past the quote this ends at), "$" outside one (its $$-quoted texts);
    // a line comment ends at either line break, as PostgreSQL ends it.
    QStringList words;
    // After the first semicolon only whitespace and comments may follow; comments are skipped
    // before this flag is checked.
    bool afterEnd = false;
    const QString s = sql;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && s.mid(i, 2) == QLatin1String("--")) {
            while (i < s.size() && s[i] != u'\n' && s[i] != u'\r')
                ++i;
        } else if (c == u'/' && s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return QStringLiteral("a comment is not closed");
            i = end + 2;
        } else if (afterEnd) {
            return QStringLiteral("a report query is one statement");
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote, as in 'it''s', is read as two closed quoted texts one after the
            // other, so it is accepted.
            const qsizetype end = s.indexOf(c, i + 1);
            if (end < 0)
                return QStringLiteral("a quoted text is not closed");
            if (QStringView(s).mid(i, end - i).contains(u'\\'))
                return QStringLiteral("a report query may not hold a backslash in quotes");
            i = end + 1;
            // Quoted text before any word means the query does not start with SELECT.
            if (words.isEmpty())
                return QStringLiteral("a report query starts with SELECT");
        } else if (c == u';') {
            afterEnd = true;
            ++i;
        } else if (c == u'$') {
            return QStringLiteral("a report query may not hold \"$\" outside quotes");
        } else if (c.isLetterOrNumber() || c == u'_') {
            const qsizetype start = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_'))
                ++i;
            // Words are upper-cased, so select and Into are matched like SELECT and INTO.
            words << s.mid(start, i - start).toUpper();
            if (words.size() == 1 && words.first() != QLatin1String("SELECT"))
                return QStringLiteral("a report query reads with SELECT; '%1' is refused").arg(words.first());
            // Only INTO as a whole word is refused: into_x reads as the single word INTO_X and
            // passes.
            if (words.last() == QLatin1String("INTO"))
                return QStringLiteral("a report query may not SELECT INTO");
        } else {
            // Any other character, such as a parenthesis or an operator, before the first word is
            // refused, so "(SELECT 1)" fails.
            if (words.isEmpty())
                return QStringLiteral("a report query starts with SELECT");
            ++i;
        }
    }
    // Text made only of whitespace, comments and semicolons has no words and is refused as empty.
    if (words.isEmpty())
        return QStringLiteral("the query is empty");
    return {};
}

PreparedReport Report::prepare() {
    // Only the data sets that are not null are passed on to the engine.
    QHash<QString, data::DataSet*> sets;
    for (auto it = dataSets_.cbegin(); it != dataSets_.cend(); ++it)
        if (it.value())
            sets.insert(it.key(), it.value());

    // The report's own queries, their parameters bound from the variables.
    std::vector<std::unique_ptr<data::Query>> queries;
    for (const QueryDef& q : def_.queries) {
        // Every failure throws a ReportError that carries the query's name and its line and column
        // in the report file.
        auto fail = [&](const QString& message) {
            throw ReportError(def_.fileName, q.name, q.line, q.column, message);
        };
        const QString fault = selectOnlyFault(q.sql);
        if (!fault.isEmpty())
            fail(fault);
        // The query's text is checked before the database, so a bad query is reported even when no
        // database is set.
        if (!db_)
            fail(QStringLiteral("the report's queries have no database to run on"));
        auto query = std::make_unique<data::Query>(db_, q.name);
        query->setSql(q.sql);
        // Each parameter name in the SQL must have a variable, looked up in upper case; the first
        // one missing stops prepare.
        for (const QString& name : data::distinctParamNames(q.sql)) {
            const auto v = variables_.constFind(name.toUpper());
            if (v == variables_.constEnd())
                fail(QStringLiteral("parameter :%1 has no variable of that name").arg(name));
            query->setParam(name, *v);
        }
        try {
            query->open();
        } catch (const data::DatabaseError& e) {
            fail(e.message());
        }
        // The query is stored under its upper-cased name, replacing any caller data set of that
        // name; queries keeps it alive while sets holds only its pointer.
        sets.insert(q.name.toUpper(), query.get());
        queries.push_back(std::move(query));
    }

    // A set now_ fixes the report's time; otherwise the current time is taken once for both runs.
    Engine engine(def_, sets, variables_, now_.isValid() ? now_ : QDateTime::currentDateTime());
    engine.userFunction = userFunction_;
    // Scans the text, value and file templates of every object in every band for a use of
    // TOTALPAGES.
    bool countsPages = false;
    for (const Band& b : def_.bands)
        for (const ReportObject& o : b.objects)
            for (const Template* t : {&o.text, &o.value, &o.file})
                for (const Template::Piece& p : t->pieces)
                    countsPages = countsPages || usesName(p.expr.root, QStringLiteral("TOTALPAGES"));
    // The first run is given 0. Only when TOTALPAGES is used is it run again with the page count
    // the first run produced, and the second result replaces the first.
    PreparedReport pages = engine.run(0);
    if (countsPages)
        pages = engine.run(int(pages.pages.size()));
    return pages;
}

} // namespace zelt::report
