/*
 * Checks the server schema and its procedures on a real engine. The CompanyFixture tests work on a
 * company database that is already current: upgradeSchema must report zero changes on a repeat run
 * and leave foreign tables alone, text keys compare without regard to case and refuse overlong
 * values, an older database's text is put in order by an upgrade, and amounts divide as decimals.
 * The ConfigDatabase tests create, register and upgrade databases by fixed names on a shared
 * server, and drive the MENUCAPTION and AddErrorLog procedures through StoredProc, reading their
 * outputs back as parameters.
 */
#include "ServerFixture.h"

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "server/Databases.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace zelt;
using zelt::test::CompanyFixture;

TEST_F(CompanyFixture, UpgradeIsIdempotentAndAddsOnlyWhatIsMissing) {
    // upgradeSchema returns how many changes it made; the fixture's database is already current,
    // so this run must report none.
    EXPECT_EQ(server::upgradeSchema(*db, server::DatabaseKind::Company), 0) << "a second run changes nothing";
    // Created between two runs so that the run at the end of the test can show that a table
    // outside the schema survives an upgrade.
    db->execute(QStringLiteral("CREATE TABLE Extra (Id INTEGER)")); // foreign tables are left alone
    // Every table and every column that companyTables declares must exist by name after the
    // upgrades.
    for (const server::TableDef& t : server::companyTables()) {
        EXPECT_TRUE(db->hasTable(QString::fromLatin1(t.name))) << t.name;
        for (const server::ColumnDef& c : t.columns)
            EXPECT_TRUE(db->hasColumn(QString::fromLatin1(t.name), QString::fromLatin1(c.name)))
                << t.name << "." << c.name;
    }
    EXPECT_EQ(server::upgradeSchema(*db, server::DatabaseKind::Company), 0);
    EXPECT_TRUE(db->hasTable(QStringLiteral("Extra")));
}

TEST_F(CompanyFixture, TextIsCaseInsensitiveAndLengthChecked) {
    db->execute(QStringLiteral("INSERT INTO Tax (Code, Rate) VALUES ('V7', 7)"));
    // The row was stored as 'V7' and is looked up as 'v7': finding it shows that the comparison
    // ignores case.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Rate FROM Tax WHERE Code = :c"),
                         {{QStringLiteral("c"), QStringLiteral("v7")}})
                  .toDouble(),
              7.0);
    // A try/catch rather than EXPECT_THROW, so that the message can also be checked for the
    // duplicate-key wording.
    try {
        db->execute(QStringLiteral("INSERT INTO Tax (Code, Rate) VALUES ('v7', 0)"));
        FAIL() << "a code differing only in case is a duplicate";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Cannot insert duplicate")))
            << e.message().toStdString();
    }
    // Two hundred characters into Code must raise DatabaseError rather than being cut to fit the
    // column.
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO Tax (Code, Rate) VALUES (:c, 0)"),
                             {{QStringLiteral("c"), QString(200, QLatin1Char('X'))}}),
                 data::DatabaseError)
        << "a text longer than its column is refused, not stored";
}

TEST_F(CompanyFixture, UpgradeBringsTextOfAnOlderDatabaseToTheThaiOrder) {
    // Codes stored the way an older program left them: on SQLite through a
    // connection with the engine's own NOCASE, so that the index on Tax.Code
    // is sorted by it; on PostgreSQL in a column without the Thai collation.
    const QStringList codes = {QStringLiteral("ไก่"), QStringLiteral("ขวด"), QStringLiteral("แคะ"),
                               QStringLiteral("งู"),  QStringLiteral("เจ้า"), QStringLiteral("โต๊ะ"),
                               QStringLiteral("ใบ"), QStringLiteral("ปลา"), QStringLiteral("ม้า")};
    // The connection name of the raw QSqlDatabase; plain and q go out of scope at the end of the
    // else block, so the connection is no longer in use when removeDatabase drops it after the
    // branch.
    const QString plainName = QStringLiteral("older-program");
    if (test::testingPostgres()) {
        // Retypes the column to citext with the default collation, so that the rows go in without
        // the Thai order.
        db->execute(QStringLiteral("ALTER TABLE Tax ALTER COLUMN Code TYPE citext COLLATE \"default\""));
        for (const QString& c : codes)
            db->execute(QStringLiteral("INSERT INTO Tax (Code, Rate) VALUES (:c, 7)"),
                        {{QStringLiteral("c"), c}});
    } else {
        // A plain QSQLITE connection to the same file writes the rows outside data::Database, so
        // the index is built by the engine's own rules.
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), plainName);
        plain.setDatabaseName(scratch->server().sqliteFile(scratch->name()));
        ASSERT_TRUE(plain.open());
        QSqlQuery q(plain);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Tax (Code, Rate) VALUES (?, 7)")));
        // The codes go in in reverse, so a plain insertion order cannot pass for the expected
        // order.
        for (auto it = codes.crbegin(); it != codes.crend(); ++it) {
            q.addBindValue(*it);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(plainName);
    // Setting the version back to 1 makes the next upgrade treat the database as old and run its
    // steps, which EXPECT_GT requires.
    db->execute(QStringLiteral("UPDATE SchemaVersion SET Version = 1"));

    EXPECT_GT(server::upgradeSchema(*db, server::DatabaseKind::Company), 0);
    data::Query q(db.get());
    q.setSql(QStringLiteral("SELECT Code FROM Tax ORDER BY Code"));
    q.open();
    QStringList ordered;
    for (int r = 0; r < q.recordCount(); ++r)
        ordered << q.cell(r, 0).toString();
    // The list above is written in the expected order, so the rows must come back in exactly that
    // order.
    EXPECT_EQ(ordered, codes);
    // Each code must match exactly one row by equality after the rebuild.
    for (const QString& c : codes)
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT COUNT(*) FROM Tax WHERE Code = :c"), {{QStringLiteral("c"), c}})
                .toInt(),
            1)
            << c.toStdString();
    if (!test::testingPostgres()) {
        // SQLite only: confirms that the table and its indexes agree after the upgrade rewrote
        // them.
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    EXPECT_EQ(server::upgradeSchema(*db, server::DatabaseKind::Company), 0) << "a second run changes nothing";
}

TEST_F(CompanyFixture, AmountsDivideAsDecimalsAndKeepSixDecimals) {
    db->execute(QStringLiteral(
        "INSERT INTO ImDt (ImHd, Fraction, Warehouse, Quantity, Total) VALUES (1, 1, 1, 3, 1000.00)"));
    // With 3 and 1000.00, decimal division gives 333.333333 within 1e-6, where integer division
    // would give 333.
    EXPECT_NEAR(db->scalar(QStringLiteral("SELECT SUM(Total) / SUM(Quantity) FROM ImDt")).toDouble(),
                333.333333, 1e-6);
    // A bound double with six decimals must be stored and read back without losing any of them.
    db->execute(QStringLiteral("UPDATE ImDt SET Total = :t"), {{QStringLiteral("t"), 1234567.891234}});
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT Total FROM ImDt")).toDouble(), 1234567.891234);
}

TEST(ConfigDatabase, CreatedRegisteredAndUpgradedByName) {
    server::registerServerProcedures();
    QTemporaryDir dir;
    const data::ServerSpec server = test::testServer(dir.path());
    // The configuration and company databases have fixed names on a shared
    // server: clean up what an interrupted run may have left.
    for (const QString& n :
         {QStringLiteral("ZELT_CONFIG"), QStringLiteral("ZELT_CONFIG_LDC"), QStringLiteral("TCOMPANY")})
        data::Database::dropDatabase(server, n);
    // The destructor drops the three databases whenever the test leaves this scope, so the fixed
    // names are free for the next run.
    struct Drop {
        data::ServerSpec s;
        ~Drop() {
            for (const QString& n : {QStringLiteral("ZELT_CONFIG"), QStringLiteral("ZELT_CONFIG_LDC"),
                                     QStringLiteral("TCOMPANY")})
                data::Database::dropDatabase(s, n);
        }
    } drop{server};

    EXPECT_FALSE(server::configDatabaseExists(server));
    server::createConfigDatabase(server);
    // ZELT_CONFIG is the name given while no ZELT_CONFIG_LDC exists.
    EXPECT_EQ(server::configDatabaseName(server), QStringLiteral("ZELT_CONFIG"));
    server::createCompanyDatabase(server, QStringLiteral("TCOMPANY"), QStringLiteral("บริษัท ทดสอบ จำกัด"));
    // upgradeAll returns the names it upgraded: the configuration database first, then the
    // company.
    EXPECT_EQ(server::upgradeAll(server),
              (QStringList{QStringLiteral("ZELT_CONFIG"), QStringLiteral("TCOMPANY")}));

    data::Database config(QStringLiteral("CFG"));
    config.setServer(server);
    config.setDatabaseName(QStringLiteral("ZELT_CONFIG"));
    config.open();
    // The company is registered under the name given in upper case, and the lower-case literal
    // must still find it.
    EXPECT_EQ(config
                  .scalar(QStringLiteral(
                      "SELECT C.NameThai FROM Company C INNER JOIN DatabaseList L ON (L.Company = C.Id) "
                      "WHERE L.DatabaseName = 'tcompany'"))
                  .toString(),
              QStringLiteral("บริษัท ทดสอบ จำกัด"));
    config.close();

    // Once the second database exists, configDatabaseName must switch to it.
    data::Database::createDatabase(server, QStringLiteral("ZELT_CONFIG_LDC"));
    EXPECT_EQ(server::configDatabaseName(server), QStringLiteral("ZELT_CONFIG_LDC"))
        << "the LDC database wins when present";
}

TEST(ConfigDatabase, MenuCaptionGivesRightsOfTheUserForTheEntry) {
    server::registerServerProcedures();
    test::ScratchDatabase scratch(QStringLiteral("CFG"));
    data::Database db(QStringLiteral("DmCfg"));
    db.setServer(scratch.server());
    db.setDatabaseName(scratch.name());
    db.open();
    // The Config kind of schema in a scratch database; it provides Menu, username, UserRight and
    // errorlog.
    server::upgradeSchema(db, server::DatabaseKind::Config);
    db.execute(QStringLiteral("INSERT INTO Menu (Id, Caption) VALUES (6, 'สั่งซื้อจากต่างประเทศ')"));
    db.execute(
        QStringLiteral("INSERT INTO username (id, code, languageno, SalesId) VALUES (1, 'SOMCHAI', 1, 4)"));
    db.execute(QStringLiteral("INSERT INTO username (id, code, languageno) VALUES (2, 'JOHN', 2)"));
    // Stored rights 'Y', 'y', 'N' and NULL: the procedure hands them back as they are.
    db.execute(QStringLiteral("INSERT INTO UserRight (UserId, MenuId, Access_R, Add_R, Modify_R, Delete_R) "
                              "VALUES (1, 6, 'Y', 'y', 'N', NULL)"));

    struct Case {
        int menu, user;
        const char* caption;
        const char* code;
        const char* rights; // access, add, modify, delete, joined
    } cases[] = {
        {6, 1, "สั่งซื้อจากต่างประเทศ", "SOMCHAI", "YyN"}, // as stored: only "Y" grants
        {6, 2, "สั่งซื้อจากต่างประเทศ", "JOHN", ""},       // no rights row: nothing
        {6, 9, "สั่งซื้อจากต่างประเทศ", "", ""},           // unknown user
        {7, 1, "", "SOMCHAI", ""},                    // unknown menu entry
    };
    // A fresh StoredProc per case; its outputs are read through param after execProc.
    for (const Case& c : cases) {
        data::StoredProc sp(&db, QStringLiteral("MENUCAPTION"));
        sp.setParam(QStringLiteral("@MENUID"), c.menu);
        sp.setParam(QStringLiteral("@USERID"), c.user);
        sp.execProc();
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << " user " << c.user);
        EXPECT_EQ(sp.param(QStringLiteral("@CAPTION")).toString(), QString::fromUtf8(c.caption));
        EXPECT_EQ(sp.param(QStringLiteral("@USERCODE")).toString(), QString::fromUtf8(c.code));
        // The four outputs are joined; a null output gives an empty string, so the stored Y, y, N
        // and NULL read as "YyN".
        const QString got = sp.param(QStringLiteral("@ACCESS_R")).toString() +
                            sp.param(QStringLiteral("@ADD_R")).toString() +
                            sp.param(QStringLiteral("@MODIFY_R")).toString() +
                            sp.param(QStringLiteral("@DELETE_R")).toString();
        EXPECT_EQ(got, QString::fromLatin1(c.rights));
    }

    data::StoredProc errorLog(&db, QStringLiteral("AddErrorLog"));
    errorLog.setParam(QStringLiteral("@CompName"), QStringLiteral("PC-01"));
    errorLog.setParam(QStringLiteral("@LogName"), QStringLiteral("somchai"));
    errorLog.setParam(QStringLiteral("@UserId"), 1);
    errorLog.setParam(QStringLiteral("@MenuId"), 6);
    // The quotes in the message must reach the table unchanged through the parameter.
    errorLog.setParam(QStringLiteral("@ErrorMsg"), QStringLiteral("'31/02/2026' is not a valid date"));
    errorLog.execProc();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ErrorMsg FROM errorlog")).toString(),
              QStringLiteral("'31/02/2026' is not a valid date"));
}
