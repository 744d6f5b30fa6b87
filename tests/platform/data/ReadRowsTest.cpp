/*
 * Checks that a value read back from a query is the same whether it is the first row of a result
 * or a later one, that each text column reads its own stored text even when the row before held an
 * equal or similar one, and that a statement stepped past its end does not run again. Each test
 * relies on SetUp having created table R, with an Id and one column for each column kind that
 * type() renders. The row tests write through db.execute and read through Query, comparing a full
 * ordered read against single-row reads of the same Ids.
 */
#include "DataTestSupport.h"

#include "platform/data/Query.h"
#include "platform/data/Statement.h"

using namespace Qt::StringLiterals;

// A value reads the same on whichever row of a result it stands: the first
// row comes through the driver, the rest may be read another way.

namespace zelt::data::testing {
namespace {

class ReadRows : public DbTest {
protected:
    void SetUp() override {
        // Runs before each test, so every test starts with an empty R; Note is the only column
        // given a length (40).
        db.execute(u"CREATE TABLE R (Id %1, N %2, B %3, Amount %4, F %5, Note %6, Memo %7, D %8, S %9)"_s.arg(
            type(ColType::Int), type(ColType::Int), type(ColType::BigInt), type(ColType::Num),
            type(ColType::Float), type(ColType::Text, 40), type(ColType::Memo), type(ColType::Date),
            type(ColType::DateTime)));
    }
};

TEST_F(ReadRows, EveryKindReadsTheSameOnTheFirstRowAndOnLaterOnes) {
    const QDate day(2026, 12, 13);
    // Four cases: ordinary values with Thai text and a newline, extremes, all nulls, and zeros
    // with edge dates. The int minimum is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit an int, so negating it would give a wider type.
    const QVariantList rows[] = {
        {7, qint64(1) << 40, 1234567.125, 0.1, u"ใบสั่งซื้อ น้ำมัน"_s, u"ÉCOLE\nสอง"_s, day,
         QDateTime(day, QTime(10, 30, 15, 250))},
        {-2147483647 - 1, -(qint64(1) << 40), -0.5, 1e-9, u""_s, u" "_s, day.addDays(-1),
         QDateTime(day, QTime(0, 0))},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {0, 0, 0.0, 0.0, u"2026-01-02"_s, u"x"_s, QDate(2000, 2, 29),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))},
    };
    const int count = int(std::size(rows));
    // Each case stands once on the first row and once further down.
    for (int i = 0; i < 2 * count; ++i) {
        // With count = 4, Ids 0 to 3 take cases 0 to 3 and Ids 4 to 7 take them again, so each
        // case is read at a later position in the full result as well as first in its own one-row
        // result.
        const QVariantList& v = rows[i % count];
        db.execute(
            u"INSERT INTO R (Id, N, B, Amount, F, Note, Memo, D, S) VALUES (:i, :n, :b, :a, :f, :t, :m, :d, :s)"_s,
            {{u"i"_s, i},
             {u"n"_s, v[0]},
             {u"b"_s, v[1]},
             {u"a"_s, v[2]},
             {u"f"_s, v[3]},
             {u"t"_s, v[4]},
             {u"m"_s, v[5]},
             {u"d"_s, v[6]},
             {u"s"_s, v[7]}});
    }
    const QString columns = u"N, B, Amount, F, Note, Memo, D, S"_s;
    Query all(&db);
    all.setSql(u"SELECT Id, %1 FROM R ORDER BY Id"_s.arg(columns));
    all.open();
    // ASSERT rather than EXPECT, because the loop below reads cell(i, c) for every i up to 2 *
    // count - 1.
    ASSERT_EQ(all.recordCount(), 2 * count);
    for (int i = 0; i < 2 * count; ++i) {
        Query one(&db);
        one.setSql(u"SELECT Id, %1 FROM R WHERE Id = :i"_s.arg(columns));
        one.setParam(u"i"_s, i);
        one.open();
        // Column 0 is Id, which only picks the row, so only the eight value columns are compared.
        for (int c = 1; c < all.fieldCount(); ++c) {
            const QVariant later = all.cell(i, c), first = one.cell(0, c);
            EXPECT_EQ(later, first) << "row " << i << " column " << c;
            // Checked apart from the value, because QVariant equality can hold between numbers of
            // different types, such as an int 7 and a qint64 7.
            EXPECT_EQ(later.typeId(), first.typeId()) << "row " << i << " column " << c;
            EXPECT_EQ(later.isNull(), first.isNull()) << "row " << i << " column " << c;
        }
    }
}

// A text the row before held is shared rather than made again: each row
// must still read its own text.
TEST_F(ReadRows, TextsReadAsStoredWhateverTheRowBeforeHeld) {
    // Each kind of neighbour: equal texts in a row, texts sharing a prefix (ab, ac, a), an empty
    // text next to a null, and one space next to two.
    const QVariant texts[] = {u"ชิ้น"_s, u"ชิ้น"_s,    u"กล่อง"_s, u"ab"_s, u"ac"_s, u"ac"_s, u"a"_s, u""_s,
                              u""_s,   QVariant(), u"a"_s,    u"a"_s,  u"ชิ้น"_s, u" "_s,  u"  "_s};
    for (int i = 0; i < int(std::size(texts)); ++i)
        db.execute(u"INSERT INTO R (Id, Note, Memo) VALUES (:i, :t, :t)"_s,
                   {{u"i"_s, i}, {u"t"_s, texts[i]}});
    Query all(&db);
    all.setSql(u"SELECT Note, Memo FROM R ORDER BY Id"_s);
    all.open();
    ASSERT_EQ(all.recordCount(), int(std::size(texts)));
    for (int i = 0; i < all.recordCount(); ++i)
        for (int c = 0; c < 2; ++c) {
            // Checked apart from the text, because a null QVariant and an empty string both turn
            // into an empty QString.
            EXPECT_EQ(all.cell(i, c).isNull(), texts[i].isNull()) << "row " << i;
            EXPECT_EQ(all.cell(i, c).toString(), texts[i].toString()) << "row " << i;
        }
}

TEST_F(ReadRows, AStatementReadToItsEndStaysAtItsEnd) {
    for (int i = 0; i < 3; ++i)
        db.execute(u"INSERT INTO R (Id) VALUES (:i)"_s, {{u"i"_s, i}});
    for (const char* where : {"Id >= 0", "Id = 0", "Id < 0"}) {
        // Every Id is at least 0, so Id > -1 drops nothing and the three filters yield 3, 1 and 0
        // rows.
        Statement st(db, u"SELECT Id FROM R WHERE %1 AND Id > :min ORDER BY Id"_s.arg(QLatin1String(where)));
        st.bind({{u"min"_s, -1}});
        st.exec();
        int rows = 0;
        while (st.next())
            ++rows;
        EXPECT_FALSE(st.next()) << where; // the statement is not run again
        // The expected row count comes from COUNT(*) with the same filter, so for "Id < 0" a loop
        // that never entered must count 0.
        EXPECT_EQ(rows, count(u"SELECT COUNT(*) FROM R WHERE %1"_s.arg(QLatin1String(where)))) << where;
    }
}

} // namespace
} // namespace zelt::data::testing
