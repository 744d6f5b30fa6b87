/*
 * Checks the text rules of the database layer on Text and Memo columns: Thai names sort by their
 * consonant after Latin names, comparisons and LIKE ignore case in any script, and LIKE honours an
 * ESCAPE character. The fixture creates T with a unique index on Name, so that index must follow
 * the same equality rule. insert writes each name into both Name and Note, and column reads back
 * the first column of a query. The last test opens the file with Qt's stock SQLite driver to show
 * that a query using these columns still runs without the program's own connection.
 */
#include "DataTestSupport.h"

#include "platform/data/Query.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zelt::data::testing {
namespace {

class TextOrder : public DbTest {
protected:
    // Done in the constructor, so T is created afresh for each test.
    TextOrder() {
        db.execute(u"CREATE TABLE T (Id %1, Name %2, Note %3)"_s.arg(
            type(ColType::Id), type(ColType::Text, 40), type(ColType::Memo)));
        // Unique on Name, so inserting a name that compares equal to one already stored throws.
        db.execute(u"CREATE UNIQUE INDEX T_Name ON T (Name)"_s);
    }
    // Name and Note get the same value, so every rule is checked on a Text and on a Memo column
    // alike.
    void insert(const QStringList& names) {
        for (const QString& n : names)
            db.execute(u"INSERT INTO T (Name, Note) VALUES (:n, :n)"_s, {{u"n"_s, n}});
    }
    // Only column 0 is read; rows come back in the order the query gives.
    QStringList column(const QString& sql, const ParamList& params = {}) {
        Query q(&db);
        q.setSql(sql);
        for (int i = 0; i < params.count(); ++i)
            q.setParam(params.at(i).name, params.at(i).value);
        q.open();
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.cell(r, 0).toString();
        return out;
    }
};

TEST_F(TextOrder, ThaiNamesSortByTheirConsonantsLatinNamesFirst) {
    // Names beginning with the vowels เ แ โ ใ ไ sort by the consonant after
    // the vowel, as in a Thai dictionary.
    const QStringList ordered = {u"apple"_s, u"Bangkok"_s, u"ÉCOLE"_s, u"zulu"_s, u"ไก่"_s,
                                 u"ขวด"_s,   u"แคะ"_s,     u"งู"_s,     u"เจ้า"_s,  u"โต๊ะ"_s,
                                 u"ใบ"_s,    u"ปลา"_s,     u"ม้า"_s,    u"เรือ"_s};
    // Reversed and then rotated by five, so neither the insert order nor its reverse is the sorted
    // order, and ORDER BY has to do the sorting.
    QStringList shuffled = ordered;
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 5, shuffled.end());
    insert(shuffled);
    EXPECT_EQ(column(u"SELECT Name FROM T ORDER BY Name"_s), ordered);
    // Sorting Note descending must give exactly the reverse, so Memo columns follow the same
    // order.
    EXPECT_EQ(column(u"SELECT Note FROM T ORDER BY Note DESC"_s),
              QStringList(ordered.crbegin(), ordered.crend()));
    // A > comparison follows the same order as ORDER BY: the smallest name after "zulu" is the
    // first Thai one.
    EXPECT_EQ(column(u"SELECT MIN(Name) FROM T WHERE Name > :n"_s, {{u"n"_s, u"zulu"_s}}),
              QStringList{u"ไก่"_s});
}

TEST_F(TextOrder, ComparisonsIgnoreCaseInEveryScript) {
    const struct {
        const char* stored;
        const char* typed;
        bool same;
    } cases[] = {
        {"ÉCOLE", "école", true}, {"Ärzte GmbH", "ÄRZTE gmbh", true},
        {"ΑΘΗΝΑ", "αθηνα", true}, {"DEMO", "demo", true},
        {"ไก่", "ไก่", true},       {"ไก่", "ไก", false}, // the tone mark counts
        {"café", "cafe", false},  {"B-1", "B1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        db.execute(u"DELETE FROM T"_s);
        insert({QString::fromUtf8(c.stored)});
        const QString typed = QString::fromUtf8(c.typed);
        // Four ways of comparing must agree: = on Name, = on Note, LIKE with no wildcards, and
        // UPPER and LOWER on both sides.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T WHERE Name = :t"_s, {{u"t"_s, typed}}), c.same ? 1 : 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T WHERE Note = :t"_s, {{u"t"_s, typed}}), c.same ? 1 : 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T WHERE Name LIKE :t ESCAPE '!'"_s, {{u"t"_s, typed}}),
                  c.same ? 1 : 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T WHERE UPPER(Note) = UPPER(:t) AND LOWER(Note) = LOWER(:t)"_s,
                        {{u"t"_s, typed}}),
                  c.same ? 1 : 0);
        // The unique index holds the same rule.
        if (c.same)
            EXPECT_THROW(insert({typed}), DatabaseError);
        else
            EXPECT_NO_THROW(insert({typed}));
    }
    // UPPER changes é and leaves Thai as it stands; LOWER handles Greek as well.
    EXPECT_EQ(db.scalar(u"SELECT UPPER(:t)"_s, {{u"t"_s, u"école ไก่"_s}}).toString(), u"ÉCOLE ไก่"_s);
    EXPECT_EQ(db.scalar(u"SELECT LOWER(:t)"_s, {{u"t"_s, u"ÉCOLE ΑΘΗΝΑ"_s}}).toString(), u"école αθηνα"_s);
}

TEST_F(TextOrder, LikePatternsFoldCaseAndHonourTheirEscape) {
    // Names holding a literal % or _, an accented letter, Thai, and one character outside the
    // basic plane, which takes two UTF-16 units.
    insert({u"100% COTTON"_s, u"100 PCS"_s, u"A_B"_s, u"AXB"_s, u"ÉCOLE NORMALE"_s, u"เก้าอี้ไม้"_s, u"𝐀-ROW"_s});
    const struct {
        const char* pattern;
        QStringList found;
    } cases[] = {
        {"100!%%", {u"100% COTTON"_s}},
        {"100%", {u"100 PCS"_s, u"100% COTTON"_s}},
        {"a!_b", {u"A_B"_s}},
        {"a_b", {u"A_B"_s, u"AXB"_s}},
        {"é%", {u"ÉCOLE NORMALE"_s}},
        {"%normale", {u"ÉCOLE NORMALE"_s}},
        {"%อี้%", {u"เก้าอี้ไม้"_s}},
        {"_-row", {u"𝐀-ROW"_s}}, // one character outside the basic plane
        {"%!%%!%%", {}},
    };
    // With ESCAPE '!', "!%" and "!_" match those characters literally. "100!%%" is a literal
    // "100%" followed by anything, so only "100% COTTON" matches; "%!%%!%%" needs two percent
    // signs, which no name has.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        QStringList found = column(u"SELECT Name FROM T WHERE Name LIKE :p ESCAPE '!'"_s,
                                   {{u"p"_s, QString::fromUtf8(c.pattern)}});
        // The query has no ORDER BY, so both lists are sorted before comparing.
        found.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

TEST_F(TextOrder, StandardSqliteReadsTheFileWithoutTheProgramsRules) {
    if (postgres())
        GTEST_SKIP() << "the embedded store only";
    insert({u"ไก่"_s, u"apple"_s, u"ขวด"_s});
    const QString connection = u"plain-sqlite"_s;
    {
        // The inner scope destroys the QSqlDatabase and QSqlQuery before removeDatabase, which Qt
        // warns about while the connection is still in use.
        QSqlDatabase plain = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        plain.setDatabaseName(db.server().sqliteFile(db.databaseName()));
        ASSERT_TRUE(plain.open());
        QSqlQuery q(plain);
        // The query touches both columns with <>, LIKE and ORDER BY, so it has to run with the
        // driver's own behaviour alone.
        EXPECT_TRUE(q.exec(u"SELECT Name FROM T WHERE Note <> 'x' AND Name LIKE '%' ORDER BY Name, Note"_s))
            << q.lastError().text().toStdString();
        int rows = 0;
        while (q.next())
            ++rows;
        EXPECT_EQ(rows, 3);
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace
} // namespace zelt::data::testing
