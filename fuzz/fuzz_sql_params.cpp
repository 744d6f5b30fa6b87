// Named parameters (":Code") in statement text, with comments, quoted texts
// and names, and PostgreSQL casts, turned into the positional forms of both
// drivers. Statement text comes from the program, report files and scripts.

#include "FuzzCheck.h"
#include "platform/data/SqlText.h"

#include <QSet>

using namespace zelt;

namespace {

QSet<QString> folded(const QStringList& names) {
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toCaseFolded());
    return set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QString sql = fuzz::text(data, size);

    const data::ParsedSql marks = data::parseNamedParams(sql, data::ParamStyle::QuestionMark);
    const data::ParsedSql numbered = data::parseNamedParams(sql, data::ParamStyle::Numbered);
    FUZZ_CHECK(marks.positional.count(u'?') >= marks.names.size(), "a \"?\" for every name");
    FUZZ_CHECK(numbered.names.size() <= marks.names.size(), "numbering shares a name's uses");
    FUZZ_CHECK(folded(numbered.names) == folded(marks.names), "both forms bind the same names");
    const QStringList distinct = data::distinctParamNames(sql);
    FUZZ_CHECK(folded(distinct) == folded(marks.names) && distinct.size() == folded(distinct).size(),
               "the distinct names are the names once each");

    // The positional text has no names and no comments left: read again it
    // stays as it is.
    for (const data::ParsedSql& parsed : {marks, numbered}) {
        const data::ParsedSql again = data::parseNamedParams(parsed.positional);
        FUZZ_CHECK(again.names.isEmpty(), "no name is left in the positional text");
        FUZZ_CHECK(again.positional == parsed.positional, "the positional text reads as it is");
    }
    // Every "$n" of the numbered form is a name to bind.
    for (qsizetype k = 1; k <= numbered.names.size(); ++k)
        FUZZ_CHECK(numbered.positional.contains(u'$' + QString::number(k)), "every number is used");
    return 0;
}
