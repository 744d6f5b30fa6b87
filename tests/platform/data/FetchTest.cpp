// Read-only queries that read their rows as they are needed: the packets
// they read, navigation past the rows held, other statements on the same
// connection while a result is still being read, and the memory the rows
// take.

#include "DataTestSupport.h"

#include "platform/data/DataSetModel.h"
#include "platform/data/PackedRows.h"
#include "platform/data/Query.h"

#include <QAbstractItemModelTester>

#include <malloc.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace zelt::data::testing {
namespace {

constexpr int kRows = 2 * DataSet::kFetchPacket + 50;

QString code(int n) {
    return u"C%1"_s.arg(n, 4, 10, QLatin1Char('0'));
}

// Items of every column type the schema has, some values null.
class FetchOnDemand : public DbTest {
protected:
    FetchOnDemand() {
        db.execute(
            u"CREATE TABLE Item (No %1, Code %2, Name %3, Price %4, Added %5, Stamp %6, Note %7)"_s.arg(
                type(ColType::Int), type(ColType::Text, 20), type(ColType::Text, 60), type(ColType::Num),
                type(ColType::Date), type(ColType::DateTime), type(ColType::Memo)));
        Transaction tx(db);
        for (int n = 0; n < kRows; ++n)
            db.execute(u"INSERT INTO Item (No, Code, Name, Price, Added, Stamp, Note) "
                       "VALUES (:No, :Code, :Name, :Price, :Added, :Stamp, :Note)"_s,
                       {{u"No"_s, n},
                        {u"Code"_s, code(n)},
                        {u"Name"_s, u"สินค้านำเข้า %1"_s.arg(n)},
                        {u"Price"_s, n % 3 ? QVariant(n * 1.25) : QVariant()},
                        {u"Added"_s, QDate(2026, 1, 1).addDays(n)},
                        {u"Stamp"_s, QDateTime(QDate(2026, 2, 1), QTime(8, 30, 15, n % 1000))},
                        {u"Note"_s, n % 5 ? QVariant() : QVariant(u"หมายเหตุ"_s)}});
        tx.commit();
        const QString sql = u"SELECT No, Code, Name, Price, Added, Stamp, Note FROM Item ORDER BY No"_s;
        q.setSql(sql);
        q.setFetchOnDemand(true);
        plain.setSql(sql);
    }

    // Every row and value as the plain query reads them, types included.
    void expectSameRows(Query& fetched) {
        plain.open();
        ASSERT_EQ(fetched.recordCount(), plain.recordCount());
        for (int r = 0; r < plain.recordCount(); ++r)
            for (int c = 0; c < plain.fieldCount(); ++c) {
                const QVariant a = fetched.cell(r, c);
                const QVariant b = plain.cell(r, c);
                ASSERT_TRUE(a.typeId() == b.typeId() && a == b) << r << "," << c;
            }
    }

    Query q{&db, u"Items"_s};
    Query plain{&db, u"Plain"_s};
};

TEST_F(FetchOnDemand, AViewGetsAPacketAtOnceAndTheRestAsItScrolls) {
    DataSetModel model(&q);
    q.open();
    EXPECT_EQ(model.rowCount(), DataSet::kFetchPacket);
    EXPECT_EQ(model.index(0, 1).data().toString(), code(0));
    // Attached after the open: the tester of this Qt version asks for more
    // rows while the reset is still being announced.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_EQ(model.index(kRows - 1, 1).data().toString(), code(kRows - 1));
    expectSameRows(q);
}

// Whatever goes past the rows held reads as many more as it needs.
TEST_F(FetchOnDemand, MovingCountingAndLocatingReadWhatTheyNeed) {
    struct Case {
        const char* what;
        std::function<void(Query&)> act;
        int recNo;
    };
    const Case cases[] = {
        {"last", [](Query& d) { d.last(); }, kRows - 1},
        {"record number", [](Query& d) { d.setRecNo(DataSet::kFetchPacket + 20); },
         DataSet::kFetchPacket + 20},
        {"locate", [](Query& d) { EXPECT_TRUE(d.locate(u"Code"_s, code(kRows - 3).toLower())); }, kRows - 3},
        {"locate nothing", [](Query& d) { EXPECT_FALSE(d.locate(u"Code"_s, u"none"_s)); }, 0},
        {"walk to the end",
         [](Query& d) {
             int seen = 0;
             for (d.first(); !d.eof(); d.next())
                 EXPECT_EQ(d.field(u"No"_s).asInteger(), seen++);
             EXPECT_EQ(seen, kRows);
         },
         kRows - 1},
        {"count", [](Query& d) { EXPECT_EQ(d.recordCount(), kRows); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        q.open();
        ASSERT_TRUE(q.canFetchMore());
        c.act(q);
        EXPECT_EQ(q.recNo(), c.recNo);
        EXPECT_EQ(q.field(u"Code"_s).asString(), code(c.recNo));
    }
    expectSameRows(q);
}

// PostgreSQL drops the rest of a result read row by row when another
// statement runs on the connection, and an SQLite rollback aborts it: the
// result is read to its end first.
TEST_F(FetchOnDemand, AnotherStatementOnTheConnectionLeavesTheResultWhole) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const QString add = u"INSERT INTO Item (No, Code) VALUES (9999, 'NEW')"_s;
    const Case cases[] = {
        {"a query", [&] { EXPECT_EQ(count(u"SELECT COUNT(*) FROM Item"_s), kRows); }},
        {"a rolled back transaction",
         [&] {
             Transaction tx(db);
             db.execute(add);
         }},
        {"another read-only query",
         [&] {
             Query other(&db);
             other.setSql(u"SELECT Code FROM Item ORDER BY No DESC"_s);
             other.setFetchOnDemand(true);
             other.open();
             EXPECT_EQ(other.field(u"Code"_s).asString(), code(kRows - 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        q.open();
        q.setRecNo(10);
        c.act();
        EXPECT_FALSE(q.canFetchMore());
        EXPECT_EQ(q.recNo(), 10);
        expectSameRows(q);
    }
}

TEST_F(FetchOnDemand, ItsRowsCannotBeChanged) {
    const std::function<void(Query&)> changes[] = {
        [](Query& d) { d.edit(); },
        [](Query& d) { d.append(); },
        [](Query& d) { d.insert(); },
        [](Query& d) { d.remove(); },
        [](Query& d) { d.setCell(1, 1, u"X"_s); },
    };
    q.open();
    for (const auto& change : changes) {
        EXPECT_THROW(change(q), DatabaseError);
        EXPECT_EQ(q.state(), DataSetState::Browse);
    }
    expectSameRows(q);
}

// The heap the result holds, against the bytes of its values: a wide result
// of mostly empty fields must not cost a variant per field.
TEST_F(FetchOnDemand, ItsRowsTakeAboutTheBytesOfTheirValues) {
    QString wide = u"SELECT Code, Name"_s;
    for (int i = 0; i < 40; ++i)
        wide += u", Note AS N%1"_s.arg(i);
    q.setSql(wide + u" FROM Item ORDER BY No"_s);
    q.open();
    q.fetchAll();
    ASSERT_EQ(q.fetchedCount(), kRows);
    qint64 values = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < q.fieldCount(); ++c)
            values += q.cell(r, c).toString().toUtf8().size();
    // What closing gives back is what the rows held.
    const auto heap = [] { return qint64(mallinfo2().uordblks); };
    const qint64 open = heap();
    q.close();
    const qint64 held = open - heap();
    EXPECT_LT(held, 2 * values + 16 * kRows) << "values " << values;
}

// Every type the engines deliver comes back as it went in.
TEST(PackedRows, KeepEveryValueWithItsType) {
    const QVariantList values{QVariant(),
                              42,
                              -7,
                              Q_INT64_C(9000000000),
                              3.25,
                              u"ภาษาไทย and text"_s,
                              QString(u""_s),
                              QDate(2026, 12, 31),
                              QDateTime(QDate(2026, 3, 4), QTime(23, 59, 58, 997)),
                              QDateTime(QDate(2026, 3, 4), QTime(1, 2, 3), Qt::UTC),
                              true,
                              QByteArray("\0\1bytes", 7),
                              QTime(10, 11, 12),
                              QVariant()};
    const int columns = int(values.size());
    PackedRows rows(columns);
    QVector<QVariant> row(columns);
    for (int r = 0; r < 600; ++r) {
        for (int c = 0; c < columns; ++c)
            row[c] = values[(r + c) % columns];
        rows.append(row.constData());
    }
    ASSERT_EQ(rows.size(), 600);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c) {
            const QVariant want = values[(r + c) % columns];
            const QVariant got = rows.value(r, c);
            ASSERT_TRUE(got.typeId() == want.typeId() && got == want) << r << "," << c;
            if (want.typeId() == QMetaType::QDateTime) {
                ASSERT_EQ(got.toDateTime().timeSpec(), want.toDateTime().timeSpec());
            }
        }
}

} // namespace
} // namespace zelt::data::testing
