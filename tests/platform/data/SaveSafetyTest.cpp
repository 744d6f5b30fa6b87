#include "DataTestSupport.h"

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <limits>

using namespace Qt::StringLiterals;

// A save either happens whole or not at all, on both engines: reads that
// stop early raise, a lost connection never turns the rest of a save into
// autocommit, a row changed by another workstation is never written over,
// and a saved row knows its key so that saving again updates it.

namespace zelt::data::testing {
namespace {

class SaveSafety : public DbTest {
protected:
    void SetUp() override {
        db.execute(u"CREATE TABLE Doc (Id %1, Code %2, Amount %3)"_s.arg(
            type(ColType::Id), type(ColType::Text, 20), type(ColType::Num)));
    }

    // A document data set with cached updates over Doc; the modify and
    // delete statements find the row as it was read.
    void openDocs(Query& q, UpdateSql& u) {
        u.setInsertSql(u"INSERT INTO Doc (Code, Amount) VALUES (:Code, :Amount)"_s);
        u.setModifySql(
            u"UPDATE Doc SET Code = :Code, Amount = :Amount WHERE Id = :OLD_Id AND Code = :OLD_Code"_s);
        u.setDeleteSql(u"DELETE FROM Doc WHERE Id = :OLD_Id AND Code = :OLD_Code"_s);
        q.setSql(u"SELECT Id, Code, Amount FROM Doc ORDER BY Id"_s);
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
        q.open();
    }
    void save(Query& q) {
        Transaction tx(db);
        q.applyUpdates();
        tx.commit();
    }
    int rows(const QString& where = u"1 = 1"_s) {
        return count(u"SELECT COUNT(*) FROM Doc WHERE "_s + where);
    }
};

TEST_F(SaveSafety, AReadThatStopsEarlyRaisesInsteadOfReturningPartOfTheRows) {
    db.execute(u"CREATE TABLE T (Id %1, B %2)"_s.arg(type(ColType::Int), type(ColType::BigInt)));
    const qint64 values[] = {1, -2, std::numeric_limits<qint64>::min(), 4, 5};
    for (int i = 0; i < 5; ++i)
        db.execute(u"INSERT INTO T (Id, B) VALUES (:i, :b)"_s, {{u"i"_s, i + 1}, {u"b"_s, values[i]}});
    Query q(&db);
    q.setSql(u"SELECT Id, abs(B) AS B FROM T ORDER BY Id"_s);
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_FALSE(q.isActive());
    // The same statement over rows it can produce reads them all.
    db.execute(u"DELETE FROM T WHERE Id = 3"_s);
    q.open();
    EXPECT_EQ(q.recordCount(), 4);
}

TEST_F(SaveSafety, ANewRowLearnsItsKeySoThatSavingAgainUpdatesIt) {
    Query q(&db);
    UpdateSql u(&db);
    openDocs(q, u);
    q.append();
    q.setValue(u"Code"_s, u"FP69-0001"_s);
    q.setValue(u"Amount"_s, 100.25);
    q.post();
    save(q);
    const QVariant id = db.scalar(u"SELECT Id FROM Doc"_s);
    EXPECT_EQ(q.value(u"Id"_s), id);
    EXPECT_FALSE(q.updatesPending()); // the commit made the cache the stored state

    // Saving again without a change writes nothing; an edit updates the one row.
    save(q);
    q.edit();
    q.setValue(u"Amount"_s, 200.5);
    q.post();
    save(q);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db.scalar(u"SELECT Amount FROM Doc"_s).toDouble(), 200.5);

    // A second row after the first: each keeps its own key.
    q.append();
    q.setValue(u"Code"_s, u"FP69-0002"_s);
    q.post();
    save(q);
    EXPECT_EQ(q.value(u"Id"_s), db.scalar(u"SELECT Id FROM Doc WHERE Code = 'FP69-0002'"_s));
    EXPECT_EQ(rows(), 2);
}

TEST_F(SaveSafety, ACacheIsWrittenOnceUntilItsTransactionEnds) {
    Query q(&db);
    UpdateSql u(&db);
    openDocs(q, u);
    q.append();
    q.setValue(u"Code"_s, u"A"_s);
    q.post();

    // Rolled back: still pending, and the next save stores it once.
    {
        Transaction tx(db);
        q.applyUpdates();
    }
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(rows(), 0);

    Transaction tx(db);
    q.applyUpdates();
    EXPECT_THROW(q.applyUpdates(), DatabaseError); // would insert the rows twice
    tx.commit();
    EXPECT_FALSE(q.updatesPending());
    save(q);
    EXPECT_EQ(rows(), 1);
}

TEST_F(SaveSafety, ARowChangedOrDeletedByAnotherUserIsNotWrittenOver) {
    Database other(u"other"_s);
    other.setServer(db.server());
    other.setDatabaseName(db.databaseName());
    other.open();
    const struct {
        const char* what;
        const char* otherUser;
        bool weDelete;
    } cases[] = {
        {"changed, then modified here", "UPDATE Doc SET Code = 'X' WHERE Code = 'A'", false},
        {"deleted, then modified here", "DELETE FROM Doc WHERE Code = 'A'", false},
        {"changed, then deleted here", "UPDATE Doc SET Code = 'X' WHERE Code = 'A'", true},
    };
    for (const auto& c : cases) {
        db.execute(u"DELETE FROM Doc"_s);
        db.execute(u"INSERT INTO Doc (Code, Amount) VALUES ('A', 1)"_s);
        Query q(&db);
        UpdateSql u(&db);
        openDocs(q, u);
        other.execute(QString::fromLatin1(c.otherUser));
        if (c.weDelete) {
            q.remove();
        } else {
            q.edit();
            q.setValue(u"Amount"_s, 2);
            q.post();
        }
        try {
            save(q);
            ADD_FAILURE() << c.what << ": the save succeeded over the other user's change";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(u"another user changed the record"_s))
                << c.what << ": " << e.message().toStdString();
        }
        EXPECT_FALSE(db.inTransaction()) << c.what;
        EXPECT_TRUE(q.updatesPending()) << c.what << ": the user's changes were lost";
        EXPECT_EQ(rows(u"Amount = 2"_s), 0) << c.what;
    }
}

TEST_F(SaveSafety, ALostConnectionFailsTheRestOfTheTransactionUntilRolledBack) {
    if (!postgres())
        GTEST_SKIP() << "the embedded store has no connection to lose";
    Database killer(u"killer"_s);
    killer.setServer(db.server());
    killer.setDatabaseName(db.databaseName());
    killer.open();
    const QVariant pid = db.scalar(u"SELECT pg_backend_pid()"_s);

    db.startTransaction();
    db.execute(u"INSERT INTO Doc (Code) VALUES ('first')"_s);
    killer.execute(u"SELECT pg_terminate_backend(:p)"_s, {{u"p"_s, pid}});
    EXPECT_THROW(db.execute(u"INSERT INTO Doc (Code) VALUES ('second')"_s), DatabaseError);
    EXPECT_THROW(db.execute(u"INSERT INTO Doc (Code) VALUES ('third')"_s), DatabaseError);
    EXPECT_THROW(db.commit(), DatabaseError);
    EXPECT_FALSE(db.inTransaction());
    // Outside the transaction the connection is made again.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(killer.scalar(u"SELECT COUNT(*) FROM Doc"_s).toInt(), 0);
}

// A failed save leaves none of its statements prepared on the server; the
// statements the connection keeps for reuse stay as many, however often the
// save fails.
TEST_F(SaveSafety, StatementsOfAFailedSaveAreFreedOnTheServer) {
    if (!postgres())
        GTEST_SKIP() << "prepared statements live on the PostgreSQL session";
    db.execute(u"CREATE TABLE Line (Id %1, Doc %2 NOT NULL)"_s.arg(type(ColType::Id), type(ColType::Int)));
    const QString prepared = u"SELECT COUNT(*) FROM pg_prepared_statements"_s;
    QVector<int> counts;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Query q(&db);
        UpdateSql u(&db);
        u.setInsertSql(u"INSERT INTO Line (Doc) VALUES (:Doc)"_s);
        q.setSql(u"SELECT Id, Doc FROM Line"_s);
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
        q.open();
        q.append();
        q.setValue(u"Doc"_s, 1);
        q.append(); // Doc stays null: the second insert fails
        q.post();
        EXPECT_THROW(save(q), DatabaseError);
        counts << count(prepared);
    }
    EXPECT_EQ(counts.front(), counts.back());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%INSERT%'"_s), 0);
}

TEST_F(SaveSafety, ParametersWorkBesideCommentsAndWhereOnlyTheirUseTypesThem) {
    db.execute(u"INSERT INTO Doc (Code, Amount) VALUES ('A', 1), ('B', 2)"_s);
    Query q(&db);
    q.setSql(u"SELECT Code FROM Doc -- the user's filter: \"any\" code?\n"
             u"WHERE /* all when none is given */ (:c IS NULL OR Code = :c) ORDER BY Code"_s);
    q.setParam(u"c"_s, u"B"_s);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(u"Code"_s), QVariant(u"B"_s));
    q.setParam(u"c"_s, QVariant());
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(SaveSafety, AMissingReferenceOnInsertIsNotWordedAsADeleteConflict) {
    db.execute(u"CREATE TABLE Line (Id %1, Doc INTEGER REFERENCES Doc (Id))"_s.arg(type(ColType::Id)));
    db.execute(u"INSERT INTO Doc (Code) VALUES ('A')"_s);
    const QVariant doc = db.scalar(u"SELECT Id FROM Doc"_s);
    try {
        db.execute(u"INSERT INTO Line (Doc) VALUES (:d)"_s, {{u"d"_s, doc.toInt() + 100}});
        ADD_FAILURE() << "a line referring to no document was stored";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(u"INSERT or UPDATE statement conflicted"_s))
            << e.message().toStdString();
    }
    db.execute(u"INSERT INTO Line (Doc) VALUES (:d)"_s, {{u"d"_s, doc}});
    try {
        db.execute(u"DELETE FROM Doc"_s);
        ADD_FAILURE() << "a referenced document was deleted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(u"DELETE statement conflicted"_s)) << e.message().toStdString();
    }
}

TEST_F(SaveSafety, NumbersThatAreNotFiniteAreRefusedOnEveryEngine) {
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(db.execute(u"INSERT INTO Doc (Code, Amount) VALUES ('A', :a)"_s, {{u"a"_s, v}}),
                     DatabaseError)
            << v;
    }
    EXPECT_EQ(rows(), 0);
}

} // namespace
} // namespace zelt::data::testing
