#include "ServerFixture.h"

#include "platform/data/Query.h"

#include <QDate>
#include <QDateTime>

#include <limits>

using namespace Qt::StringLiterals;

// The same values written through the schema read back the same, and the
// same filters find the same rows, on both engines; what a column cannot
// hold is refused on both instead of being stored as something else.

namespace zelt::test {
namespace {

using data::ColType;
using data::DatabaseError;

class ExactValues : public ::testing::Test {
protected:
    void SetUp() override {
        db.setServer(scratch.server());
        db.setDatabaseName(scratch.name());
        db.open();
        const server::TableDef table{.name = "Exact",
                                     .columns = {{"Id", ColType::Id},
                                                 {"Code", ColType::Text, 20},
                                                 {"Note", ColType::Text, 40},
                                                 {"Amount", ColType::Num},
                                                 {"Rate", ColType::Float},
                                                 {"Qty", ColType::Int},
                                                 {"DocDate", ColType::Date},
                                                 {"Stamp", ColType::DateTime}},
                                     .indexes = {}};
        for (const QString& sql : server::createTableSql(db.dialect(), table))
            db.execute(sql);
    }

    void insert(const QString& code, const QString& column, const QVariant& value) {
        db.execute(u"INSERT INTO Exact (Code, %1) VALUES (:c, :v)"_s.arg(column),
                   {{u"c"_s, code}, {u"v"_s, value}});
    }
    QVariant read(const QString& code, const QString& column) {
        data::Query q(&db);
        q.setSql(u"SELECT %1 FROM Exact WHERE Code = :c"_s.arg(column));
        q.setParam(u"c"_s, code);
        q.open();
        return q.isEmpty() ? QVariant(u"<no row>"_s) : q.field(0).value();
    }
    QString codes(const QString& where, const data::ParamList& params = {}) {
        data::Query q(&db);
        q.setSql(u"SELECT Code FROM Exact WHERE "_s + where + u" ORDER BY Code"_s);
        for (int i = 0; i < params.count(); ++i)
            q.setParam(params.at(i).name, params.at(i).value);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out.join(QLatin1Char(','));
    }

    ScratchDatabase scratch;
    data::Database db{u"exact"_s};
};

TEST_F(ExactValues, WrittenValuesReadBackAndFilterAlikeOnBothEngines) {
    const QDate jan2(2026, 1, 2);
    const QDateTime jan2At1030(jan2, QTime(10, 30));
    const struct {
        const char* code;
        const char* column;
        QVariant written;
        QVariant read;
    } cases[] = {
        {"m1", "Amount", 0.1 + 0.2, 0.3},
        {"m2", "Amount", 1e-7, 0.0},
        {"m3", "Amount", 1234567.1234567, 1234567.123457},
        {"m4", "Amount", -2.5, -2.5},
        {"m5", "Amount", 999999999999.99, 999999999999.99},
        {"r1", "Rate", 0.02951234567, 0.02951234567}, // rates keep their digits
        {"d1", "DocDate", jan2At1030, jan2},          // a date-time into a date column
        {"d2", "DocDate", jan2, jan2},
        {"s1", "Stamp", jan2, QDateTime(jan2, QTime(0, 0))}, // a date into a date-time column
        {"s2", "Stamp", jan2At1030, jan2At1030},
        {"t1", "Note", QString(), u""_s}, // a null QString is the empty text
        {"t2", "Note", u""_s, u""_s},
        {"t3", "Note", QVariant(), QVariant()},
        {"t4", "Note", u"ใบสั่งซื้อ ÉCOLE"_s, u"ใบสั่งซื้อ ÉCOLE"_s},
        {"2026-01-02", "Note", u"2026-01-02"_s, u"2026-01-02"_s}, // looks like a date, is a code
    };
    for (const auto& c : cases)
        insert(QString::fromLatin1(c.code), QString::fromLatin1(c.column), c.written);
    for (const auto& c : cases) {
        const QVariant got = read(QString::fromLatin1(c.code), QString::fromLatin1(c.column));
        EXPECT_EQ(got, c.read) << c.code << " " << c.column;
    }
    // An expression over a text that looks like a date is still that text.
    EXPECT_EQ(db.scalar(u"SELECT COALESCE(Code, '') FROM Exact WHERE Note = '2026-01-02'"_s),
              QVariant(u"2026-01-02"_s));

    // Filters with literals and with parameters of either date type.
    EXPECT_EQ(codes(u"Amount = 0.3"_s), u"m1"_s);
    EXPECT_EQ(codes(u"Amount = :a"_s, {{u"a"_s, 0.1 + 0.2}}), u"m1"_s);
    EXPECT_EQ(codes(u"Amount = 0"_s), u"m2"_s);
    EXPECT_EQ(codes(u"DocDate = :d"_s, {{u"d"_s, jan2}}), u"d1,d2"_s);
    EXPECT_EQ(codes(u"DocDate BETWEEN :f AND :t"_s, {{u"f"_s, jan2}, {u"t"_s, jan2}}), u"d1,d2"_s);
    EXPECT_EQ(codes(u"Stamp = :s"_s, {{u"s"_s, QDateTime(jan2, QTime(0, 0))}}), u"s1"_s);
    EXPECT_EQ(codes(u"Stamp >= :f AND Stamp < :t"_s, {{u"f"_s, QDateTime(jan2, QTime(0, 0))},
                                                      {u"t"_s, QDateTime(jan2.addDays(1), QTime(0, 0))}}),
              u"s1,s2"_s);
    EXPECT_EQ(codes(u"Note = ''"_s), u"t1,t2"_s);
    EXPECT_EQ(codes(u"Code LIKE 't%' AND Note IS NULL"_s), u"t3"_s);

    // Digits beyond the six decimals that the engine computes are dropped too.
    db.execute(u"UPDATE Exact SET Amount = Amount / 7 WHERE Code = 'm4'"_s);
    db.execute(u"INSERT INTO Exact (Code, Amount) VALUES ('m6', 10.0 / 3)"_s);
    EXPECT_EQ(codes(u"Amount = -0.357143"_s), u"m4"_s);
    EXPECT_EQ(codes(u"Amount = 3.333333"_s), u"m6"_s);
}

TEST_F(ExactValues, WhatAColumnCannotHoldIsRefusedOnBothEngines) {
    const struct {
        const char* column;
        QVariant value;
    } refused[] = {
        {"Amount", u"1,234.50"_s},
        {"Amount", u"abc"_s},
        {"Amount", 1e18},
        {"Amount", std::numeric_limits<double>::quiet_NaN()},
        {"Amount", std::numeric_limits<double>::infinity()},
        {"Qty", u"abc"_s},
        {"Qty", qint64(1) << 40},
        {"DocDate", u"abc"_s},
        {"DocDate", u"2026-02-30"_s},
        {"Stamp", u"2026-01-02 25:00:00"_s},
    };
    for (const auto& r : refused) {
        EXPECT_THROW(insert(u"X"_s, QString::fromLatin1(r.column), r.value), DatabaseError)
            << r.column << " " << r.value.toString().toStdString();
    }
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Exact"_s).toInt(), 0);
    // Texts of numbers and dates in the engines' own form are taken.
    insert(u"ok"_s, u"Amount"_s, u"1234.5"_s);
    insert(u"ok2"_s, u"DocDate"_s, u"2026-02-28"_s);
    EXPECT_EQ(read(u"ok"_s, u"Amount"_s), QVariant(1234.5));
    EXPECT_EQ(read(u"ok2"_s, u"DocDate"_s), QVariant(QDate(2026, 2, 28)));
}

} // namespace
} // namespace zelt::test
