#include "DataTestSupport.h"

#include "platform/data/SqlText.h"
#include "platform/data/Statement.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

// A connection keeps the statements it prepared for the next statement of
// the same text: each is prepared once, never runs with values bound for an
// earlier run, and follows a change to its table's shape made here or on
// another connection. (The embedded store keeps its reading statements, as
// the engine's own.)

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
    if (postgres()) {
        EXPECT_EQ(preparedOnServer(u"FROM T WHERE Id"_s), 1);
    }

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

    // On another workstation (or, on the embedded store, by another program
    // such as an upgrade): the statement is prepared again.
    Database other(u"other"_s);
    other.setServer(db.server());
    other.setDatabaseName(db.databaseName());
    other.open();
    other.execute(u"ALTER TABLE T ADD Note %1"_s.arg(type(ColType::Text, 10)));
    other.execute(u"UPDATE T SET Note = 'n'"_s);
    EXPECT_EQ(row(2), u"id=2 code=b qty=5 note=n"_s);
    EXPECT_EQ(row(1), u"id=1 code=a qty=5 note=n"_s);
    if (postgres()) {
        EXPECT_EQ(preparedOnServer(u"FROM T WHERE Id"_s), 1);
    }
}

TEST_F(KeptStatements, ColumnsAreNamedAsTheDriverNamesThem) {
    const QString sql = u"SELECT T.Id, T.Code AS \"Name\", Id + 1, COUNT(*) AS N, MAX(T.Code) "
                        u"FROM T WHERE Id >= :Id GROUP BY T.Id, T.Code ORDER BY T.Id"_s;
    Statement st(db, sql);
    st.bindValue(0, 1);
    st.exec();
    QSqlQuery plain(db.connection());
    ASSERT_TRUE(plain.prepare(parseNamedParams(sql, db.dialect().paramStyle()).positional));
    plain.bindValue(0, 1);
    ASSERT_TRUE(plain.exec());
    QStringList names;
    for (int c = 0; c < plain.record().count(); ++c)
        names << plain.record().fieldName(c);
    EXPECT_EQ(st.columnNames(), names);
    ASSERT_TRUE(st.next());
    ASSERT_TRUE(plain.next());
    for (int c = 0; c < names.size(); ++c)
        EXPECT_EQ(st.rawValue(c), plain.value(c)) << names[c].toStdString();
}

TEST_F(KeptStatements, AConnectionClosesUnderAStatementStillReading) {
    Statement st(db, u"SELECT Code FROM T WHERE Id >= :Id ORDER BY Id"_s);
    st.bindValue(0, 1);
    st.exec();
    ASSERT_TRUE(st.next());
    db.close();
    if (!postgres()) {
        // Closed for good: the engine has written its log back and removed it.
        EXPECT_FALSE(QFileInfo::exists(db.server().sqliteFile(db.databaseName()) + u"-wal"_s));
        EXPECT_FALSE(st.next());
        EXPECT_THROW(st.exec(), DatabaseError);
    }
    db.open();
    EXPECT_EQ(row(2), u"id=2 code=b"_s);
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
