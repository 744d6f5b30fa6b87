// What the dialect writes for the pieces of SQL the engines spell
// differently, run on the engine of the test.

#include "DataTestSupport.h"

#include "platform/data/Statement.h"

using namespace Qt::StringLiterals;

namespace zelt::data::testing {
namespace {

class DialectTest : public DbTest {};

// A number as text with fixed decimals reads alike on both engines: from a
// stored amount, from a column that holds a whole number and from a
// computed value; null stays null, so "|| ' ' || unit" stays null too.
TEST_F(DialectTest, DecimalTextHasExactlyTheDecimalsAsked) {
    db.execute(u"CREATE TABLE T (Id %1, Amount %2, Qty %3)"_s.arg(type(ColType::Id), type(ColType::Num),
                                                                  type(ColType::Int)));
    const struct {
        QVariant amount;
        int decimals;
        QVariant text;
    } cases[] = {
        {12.5, 2, u"12.50"_s},
        {0, 2, u"0.00"_s},
        {-3, 2, u"-3.00"_s},
        {2.675, 2, u"2.68"_s},
        {-2.675, 2, u"-2.68"_s},
        {-0.001, 2, u"0.00"_s},
        {1234567.891, 2, u"1234567.89"_s},
        {7.25, 0, u"7"_s},
        {7.5, 0, u"8"_s},
        {1.5, 4, u"1.5000"_s},
        {QVariant(), 2, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.toString().toStdString() + " / " + std::to_string(c.decimals));
        db.execute(u"DELETE FROM T"_s);
        db.execute(u"INSERT INTO T (Amount, Qty) VALUES (:a, 4)"_s, {{u"a"_s, c.amount}});
        const QString sql = u"SELECT %1 FROM T"_s.arg(db.dialect().decimalTextSql(u"Amount"_s, c.decimals));
        const auto shown = [](const QVariant& v) { return v.isNull() ? u"(null)"_s : v.toString(); };
        EXPECT_EQ(shown(db.scalar(sql)), shown(c.text));
        EXPECT_EQ(db.scalar(u"SELECT %1 || ' ' || 'kg' FROM T"_s.arg(
                                db.dialect().decimalTextSql(u"Amount"_s, c.decimals)))
                      .isNull(),
                  c.text.isNull());
    }
    // A whole-number column and an expression over two columns.
    db.execute(u"UPDATE T SET Amount = 1.25"_s);
    EXPECT_EQ(db.scalar(u"SELECT %1 FROM T"_s.arg(db.dialect().decimalTextSql(u"Qty"_s, 2))).toString(),
              u"4.00"_s);
    EXPECT_EQ(
        db.scalar(u"SELECT %1 FROM T"_s.arg(db.dialect().decimalTextSql(u"Qty * Amount"_s, 2))).toString(),
        u"5.00"_s);
}

// A stored date text reads as the general "yyyy-MM-dd" parser reads it,
// well formed or not; a time after the date is left out.
TEST(DialectDates, StoredDateTextsReadAsTheParserReadsThem) {
    const QString texts[] = {u"2026-12-13"_s,
                             u"2026-12-13 10:11:12"_s,
                             u"2026-12-13T10:11:12.345"_s,
                             u"2024-02-29"_s,
                             u"2025-02-29"_s,
                             u"2026-13-01"_s,
                             u"2026-00-10"_s,
                             u"0000-01-01"_s,
                             u"2026-1-13"_s,
                             u"2026/12/13"_s,
                             u"20x6-12-13"_s,
                             u"2026-12-1"_s,
                             u"2026-12-1x"_s,
                             u""_s,
                             u"\u0e51\u0e52-12-13"_s};
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        const QDate parsed = QDate::fromString(t.left(10), u"yyyy-MM-dd"_s);
        const QVariant date = Dialect::fromDb(t, ValueKind::Date);
        EXPECT_EQ(date.toDate(), parsed);
        EXPECT_EQ(date.toDate().isValid(), parsed.isValid());
    }
}

// A list of integers bound as one parameter picks exactly its rows, however
// long the list (no parameter per item), and an empty list picks none. The
// rows read in one piece are the rows read one by one.
TEST_F(DialectTest, IntegerListPicksItsRows) {
    db.execute(u"CREATE TABLE T (Id %1, N %2)"_s.arg(type(ColType::Id), type(ColType::Int)));
    {
        Transaction tx(db);
        for (int n = 1; n <= 3000; ++n)
            db.execute(u"INSERT INTO T (N) VALUES (:n)"_s, {{u"n"_s, n}});
        tx.commit();
    }
    const auto picked = [&](const QVector<qint64>& list, bool whole) {
        Statement st(db, u"SELECT N FROM T WHERE N IN ("_s + db.dialect().integerListSql(u":L"_s) +
                             u") ORDER BY N"_s);
        if (whole)
            st.readWhole();
        st.bind({{u"L"_s, Dialect::integerListText(list)}});
        st.exec();
        QVector<qint64> out;
        while (st.next())
            out << st.integer(0);
        return out;
    };
    QVector<qint64> odd;
    for (qint64 n = 1; n <= 3000; n += 2)
        odd << n;
    const struct {
        QVector<qint64> list;
        QVector<qint64> rows;
    } cases[] = {
        {{}, {}},
        {{42}, {42}},
        {{7, 3, 7, 9999, -1}, {3, 7}},
        {odd, odd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picked(c.list, false), c.rows) << Dialect::integerListText(c.list).left(40).toStdString();
        EXPECT_EQ(picked(c.list, true), c.rows);
    }
}

} // namespace
} // namespace zelt::data::testing
