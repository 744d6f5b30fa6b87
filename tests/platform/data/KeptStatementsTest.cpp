#include "DataTestSupport.h"

#include "platform/data/Statement.h"

using namespace Qt::StringLiterals;

// A connection to a server keeps the statements it prepared for the next
// statement of the same text: each is prepared once, never runs with values
// bound for an earlier run, and follows a change to its table's shape made
// here or on another workstation. (The embedded store prepares each anew.)

namespace zelt::data::testing {
namespace {

class KeptStatements : public DbTest {
protected:
    void SetUp() override {
        db.execute(u"CREATE TABLE T (Id %1, Code %2)"_s.arg(type(ColType::Int), type(ColType::Text, 20)));
        db.execute(u"INSERT INTO T (Id, Code) VALUES (1, 'a'), (2, 'b')"_s);
    }
    // The prepared statements of this session on the server whose text has
    // that piece.
    int preparedOnServer(const QString& piece) {
        return count(u"SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE :Piece"_s,
                     {{u"Piece"_s, u"%"_s + piece + u"%"_s}});
    }
    // The row of that id, its columns joined.
    QString row(int id) {
        Statement st(db, u"SELECT * FROM T WHERE Id = :Id"_s);
        st.bind({{u"Id"_s, id}});
        st.exec();
        QStringList cells;
        while (st.next())
            for (int c = 0; c < st.columnCount(); ++c)
                cells << st.columnNames()[c].toLower() + u'=' + st.value(c).toString();
        return cells.join(u' ');
    }
};

TEST_F(KeptStatements, AStatementRunAgainIsPreparedOnceAndForgetsItsValues) {
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(db.scalar(u"SELECT Code FROM T WHERE Id = :Id"_s, {{u"Id"_s, 1}}).toString(), u"a"_s);
        EXPECT_EQ(db.scalar(u"SELECT Code FROM T WHERE Id = :Id"_s, {{u"Id"_s, 2}}).toString(), u"b"_s);
    }
    if (!postgres())
        return; // nothing is kept, and every value must be bound
    EXPECT_EQ(preparedOnServer(u"FROM T WHERE Id"_s), 1);

    const QString sql = u"SELECT COALESCE(MAX(Code), 'none') FROM T WHERE Id = :Id"_s;
    {
        Statement st(db, sql);
        st.bindValue(0, 2);
        st.exec();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.value(0).toString(), u"b"_s);
    }
    Statement again(db, sql); // nothing bound: the id is null, not 2
    again.exec();
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.value(0).toString(), u"none"_s);
}

TEST_F(KeptStatements, AKeptStatementFollowsItsTablesShape) {
    EXPECT_EQ(row(1), u"id=1 code=a"_s);
    // Here: the statement kept is let go.
    db.execute(u"ALTER TABLE T ADD Qty %1"_s.arg(type(ColType::Int)));
    db.execute(u"UPDATE T SET Qty = 5"_s);
    EXPECT_EQ(row(1), u"id=1 code=a qty=5"_s);

    // On another workstation: the statement is prepared again. (Workstations
    // share a server; Qt's driver for the embedded store is not made for a
    // table that another connection changes between a statement's preparing
    // and its first row.)
    if (!postgres())
        return;
    Database other(u"other"_s);
    other.setServer(db.server());
    other.setDatabaseName(db.databaseName());
    other.open();
    other.execute(u"ALTER TABLE T ADD Note %1"_s.arg(type(ColType::Text, 10)));
    other.execute(u"UPDATE T SET Note = 'n'"_s);
    EXPECT_EQ(row(2), u"id=2 code=b qty=5 note=n"_s);
    EXPECT_EQ(row(1), u"id=1 code=a qty=5 note=n"_s);
    EXPECT_EQ(preparedOnServer(u"FROM T WHERE Id"_s), 1);
}

TEST_F(KeptStatements, AKeptStatementOutlivesNeitherItsConnectionNorAFailure) {
    EXPECT_EQ(row(1), u"id=1 code=a"_s);
    db.close();
    db.open();
    EXPECT_EQ(row(2), u"id=2 code=b"_s);

    // A statement that failed is not kept: the next of its text runs.
    db.execute(u"CREATE TABLE U (Id %1 NOT NULL)"_s.arg(type(ColType::Int)));
    const QString insert = u"INSERT INTO U (Id) VALUES (:Id)"_s;
    EXPECT_THROW(db.execute(insert, {{u"Id"_s, QVariant()}}), DatabaseError);
    db.execute(insert, {{u"Id"_s, 3}});
    EXPECT_EQ(count(u"SELECT SUM(Id) FROM U"_s), 3);
}

} // namespace
} // namespace zelt::data::testing
