/*
 * Tests the SQL text helpers: parseNamedParams, which turns :name parameters into "?" or numbered
 * placeholders and lists the names it met; distinctParamNames; and splitScript, which cuts a
 * script into statements. The parse cases run as one parameterized suite, each named after its
 * description, while the numbered-style, distinct-name and script cases are plain tests.
 */
#include "DataTestSupport.h"

#include "platform/data/SqlText.h"

using namespace Qt::StringLiterals;

namespace zelt::data {
namespace {

// One parse case: the input SQL, the text expected with placeholders, and the names expected in
// order of use.
struct ParseCase {
    const char* what;
    QString sql;
    QString positional;
    QStringList names;
};

class ParseNamedParams : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNamedParams, TurnsNamesIntoPlaceholdersOutsideQuotesAndComments) {
    const ParseCase& c = GetParam();
    const ParsedSql parsed = parseNamedParams(c.sql);
    EXPECT_EQ(parsed.positional, c.positional);
    EXPECT_EQ(parsed.names, c.names);
}

// Quotes and comments are the cases that matter most: a colon inside '...' or "..." is left alone,
// comments are removed from the output, and a colon followed by a digit or another colon does not
// start a name.
INSTANTIATE_TEST_SUITE_P(
    SqlText, ParseNamedParams,
    ::testing::Values(
        ParseCase{"plain",
                  u"SELECT * FROM PoHd WHERE PoNo = :PoNo"_s,
                  u"SELECT * FROM PoHd WHERE PoNo = ?"_s,
                  {u"PoNo"_s}},
        ParseCase{
            "name used twice", u"WHERE a = :x OR b = :x"_s, u"WHERE a = ? OR b = ?"_s, {u"x"_s, u"x"_s}},
        ParseCase{"in a literal", u"SELECT ':Code', :Code"_s, u"SELECT ':Code', ?"_s, {u"Code"_s}},
        ParseCase{
            "doubled quote in a literal", u"SELECT 'it''s :a', :b"_s, u"SELECT 'it''s :a', ?"_s, {u"b"_s}},
        ParseCase{"time literal", u"WHERE t > '10:30:00'"_s, u"WHERE t > '10:30:00'"_s, {}},
        ParseCase{"quoted name",
                  u"SELECT \"a:b\" FROM t WHERE c = :c"_s,
                  u"SELECT \"a:b\" FROM t WHERE c = ?"_s,
                  {u"c"_s}},
        // Comments are dropped: the drivers scan for "?" and quotes without
        // knowing comments.
        ParseCase{
            "line comment", u"SELECT 1 -- :no\nWHERE a = :yes"_s, u"SELECT 1 \nWHERE a = ?"_s, {u"yes"_s}},
        ParseCase{"block comment", u"/* :no */SELECT :yes"_s, u" SELECT ?"_s, {u"yes"_s}},
        ParseCase{"quote inside a comment", u"-- don't\nSELECT :a"_s, u"\nSELECT ?"_s, {u"a"_s}},
        ParseCase{"question mark and quotes in comments",
                  u"SELECT /* why? \"x */ a -- isn't it?\nFROM t WHERE b = :b"_s,
                  u"SELECT   a \nFROM t WHERE b = ?"_s,
                  {u"b"_s}},
        ParseCase{"cast", u"SELECT :a::integer"_s, u"SELECT ?::integer"_s, {u"a"_s}},
        ParseCase{"name ends at a bracket", u"VALUES (:a,:b_2)"_s, u"VALUES (?,?)"_s, {u"a"_s, u"b_2"_s}},
        ParseCase{"Thai name", u"WHERE n = :ชื่อ"_s, u"WHERE n = ?"_s, {u"ชื่อ"_s}},
        ParseCase{"colon before a digit", u"SELECT a[1:2]"_s, u"SELECT a[1:2]"_s, {}},
        ParseCase{"unterminated literal", u"SELECT 'abc :x"_s, u"SELECT 'abc :x"_s, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& p) {
        // googletest accepts only letters, digits and underscores in test names, so "name used
        // twice" becomes "name_used_twice".
        std::string n = p.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(SqlText, NumberedPlaceholdersGiveEveryUseOfANameOneNumber) {
    // Traced: the first :c, tested with IS NULL, gets $1 cast to text; :C gets $2, and the later
    // :c reuses $2 because names match regardless of case; :d gets $3; the :d tested with "is not
    // null" gets its own $4 with a cast. The ':c' in quotes stays as it is.
    const ParsedSql parsed = parseNamedParams(
        u"WHERE (:c IS NULL OR Code = :C) AND d = :d AND e = ':c' AND f = :c AND :d is not  null"_s,
        ParamStyle::Numbered);
    EXPECT_EQ(parsed.positional, u"WHERE (CAST($1 AS text) IS NULL OR Code = $2) AND d = $3 AND e = ':c' AND "
                                 u"f = $2 AND CAST($4 AS text) is not  null"_s);
    // names holds one entry per number, in number order, spelled as first written.
    EXPECT_EQ(parsed.names, (QStringList{u"c"_s, u"C"_s, u"d"_s, u"d"_s}));
}

// Names match as the parameter list matches them, case-folded: ":ß" and
// ":SS" are two parameters although both upper-case to "SS".
TEST(SqlText, NumberedPlaceholdersMatchNamesAsTheParameterListDoes) {
    const ParsedSql parsed = parseNamedParams(u"SELECT :ß, :SS, :ss"_s, ParamStyle::Numbered);
    // :ss reuses $2 from :SS, so names ends with two entries, not three.
    EXPECT_EQ(parsed.positional, u"SELECT $1, $2, $2"_s);
    EXPECT_EQ(parsed.names, (QStringList{u"ß"_s, u"SS"_s}));
}

// Later spellings of a name already met, such as CODE after Code, are dropped.
TEST(SqlText, DistinctNamesIgnoreCaseAndKeepFirstUse) {
    EXPECT_EQ(distinctParamNames(u"WHERE a = :Code OR b = :CODE OR c = :Name"_s),
              (QStringList{u"Code"_s, u"Name"_s}));
}

struct ScriptCase {
    const char* what;
    QStringList lines;
    QStringList statements;
};

TEST(SqlText, SplitsScriptsOnLinesHoldingOnlyASlash) {
    // A line is a separator when, trimmed, it is just "/"; the other lines of a piece are joined
    // with "\n", and empty pieces disappear.
    const ScriptCase cases[] = {
        {"one statement", {u"SELECT 1"_s}, {u"SELECT 1"_s}},
        {"two statements",
         {u"CREATE TABLE a (x INT)"_s, u"/"_s, u"INSERT INTO a VALUES (1)"_s},
         {u"CREATE TABLE a (x INT)"_s, u"INSERT INTO a VALUES (1)"_s}},
        {"slash with blanks, empty pieces dropped",
         {u"/"_s, u"SELECT 1"_s, u"  /  "_s, u"/"_s, u""_s},
         {u"SELECT 1"_s}},
        {"division is not a separator",
         {u"SELECT 4 / 2"_s, u"  FROM t"_s, u"/"_s},
         {u"SELECT 4 / 2\n  FROM t"_s}},
        {"carriage return left by a Windows file",
         {u"SELECT 1"_s, u"/\r"_s, u"SELECT 2"_s},
         {u"SELECT 1"_s, u"SELECT 2"_s}},
    };
    for (const ScriptCase& c : cases)
        EXPECT_EQ(splitScript(c.lines), c.statements) << c.what;
}

} // namespace
} // namespace zelt::data
