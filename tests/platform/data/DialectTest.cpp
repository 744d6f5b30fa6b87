// What the dialect writes for the pieces of SQL the engines spell
// differently, run on the engine of the test.

#include "DataTestSupport.h"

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

} // namespace
} // namespace zelt::data::testing
