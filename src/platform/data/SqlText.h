#pragma once

#include <QString>
#include <QStringList>

namespace zelt::data {

// How placeholders are written for the driver.
enum class ParamStyle {
    // "?" for every use: a name used twice is bound twice (SQLite).
    QuestionMark,
    // "$n" with one number per distinct name, so every use of a name is the
    // same parameter and the server infers its type from its uses; a use
    // that is only tested for null ("(:c IS NULL OR Code = :c)") gets a
    // number of its own, cast to text, since the server cannot type it
    // (PostgreSQL).
    Numbered,
};

// A statement with named parameters (":Name") turned into the positional form
// the driver binds. `names` holds one entry per placeholder to bind, in order.
// Quoted texts, quoted names and PostgreSQL casts ("::") are left alone.
// Comments are dropped: the driver's own placeholder scan does not know them,
// and an apostrophe or "?" in a comment would derail it.
struct ParsedSql {
    QString positional;
    QStringList names;
};

ParsedSql parseNamedParams(const QString& sql, ParamStyle style = ParamStyle::QuestionMark);

// The distinct parameter names of a statement, in order of first use.
QStringList distinctParamNames(const QString& sql);

// Statements of a script: separated by lines that hold only "/".
QStringList splitScript(const QStringList& lines);

} // namespace zelt::data
