// A report's own queries: one SELECT only, parameters bound from the
// report's variables as values.

#include "ReportTestSupport.h"

#include "platform/data/Database.h"
#include "support/TestServer.h"

using namespace zelt::report;
using namespace zelt::report::testing;
using namespace zelt;

// selectOnlyFault returns an empty string when it accepts the SQL, and otherwise a message.
TEST(ReportQuery, OnlyOneSelectIsAccepted) {
    const struct {
        const char* sql;
        const char* fault; // empty: accepted
    } cases[] = {
        {"SELECT * FROM PoHd WHERE PoNo = :DocNo", ""},
        {"  -- the header\n select a, 'x;y' from t;  ", ""},
        {"/* lines */ SELECT 1", ""},
        {"DELETE FROM PoHd", "'DELETE' is refused"},
        {"update PoHd set x = 1", "'UPDATE' is refused"},
        {"SELECT 1; DROP TABLE PoHd", "one statement"},
        {"SELECT 1;;", "one statement"},
        {"SELECT * INTO Copy FROM PoHd", "SELECT INTO"},
        {"WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d", "'WITH' is refused"},
        {"'x' SELECT", "starts with SELECT"},
        {"SELECT 'open", "not closed"},
        // What PostgreSQL reads on past where a quote or comment seems to end
        {"SELECT E'\\'' ; DELETE FROM PoHd; --'", "backslash"},
        {"SELECT $$'$$ ; DELETE FROM PoHd; --'", "\"$\""},
        {"SELECT 1 --\r; DELETE FROM PoHd", "one statement"},
        {"SELECT Code FROM t WHERE Note LIKE '%$%'", ""},
        {"  ", "empty"},
    };
    for (const auto& c : cases) {
        const QString fault = selectOnlyFault(QString::fromUtf8(c.sql));
        // An empty fault text marks a case that must be accepted.
        if (*c.fault == 0)
            EXPECT_TRUE(fault.isEmpty()) << c.sql << ": " << fault.toStdString();
        else
            EXPECT_TRUE(!fault.isEmpty() && fault.contains(QString::fromUtf8(c.fault)))
                << c.sql << ": " << fault.toStdString();
    }
}

// Each test gets a fresh scratch database with two rows. The first row's number has an apostrophe
// and its vendor is Thai, both stored through bound parameters. The second row is there to show
// when a filter matches too much.
class ReportQueryDb : public ::testing::Test {
protected:
    ReportQueryDb() {
        db.setServer(scratch.server());
        db.setDatabaseName(scratch.name());
        db.open();
        db.execute(QStringLiteral("CREATE TABLE Doc (DocNo %1, Vendor %1)")
                       .arg(db.dialect().typeSql(data::ColType::Text, 30)));
        db.execute(QStringLiteral("INSERT INTO Doc (DocNo, Vendor) VALUES (:n, :v)"),
                   {{QStringLiteral("n"), QStringLiteral("O'Brien-01")},
                    {QStringLiteral("v"), QStringLiteral("ผู้ขาย ก")}});
        db.execute(QStringLiteral("INSERT INTO Doc (DocNo, Vendor) VALUES ('OTHER', 'Other vendor')"));
    }

    // The SQL is HTML-escaped before it is put in the XML, so '<', '&' or quotes in it keep the
    // file well formed.
    Report report(const QString& sql) {
        Report r = reportOf(
            QStringLiteral("<query name=\"QDoc\">%1</query>\n"
                           "<band kind=\"masterData\" dataset=\"QDoc\" height=\"6\">"
                           "<text width=\"100\" height=\"6\">[QDoc.DocNo] [QDoc.Vendor]</text></band>")
                .arg(sql.toHtmlEscaped()));
        r.setDatabase(&db);
        return r;
    }

    test::ScratchDatabase scratch;
    // db is declared after scratch, so db is destroyed first.
    data::Database db{QStringLiteral("report")};
};

// The document number is a value bound to the statement: an apostrophe in
// it neither breaks the query nor the report's expressions.
TEST_F(ReportQueryDb, VariablesAreBoundAsValues) {
    Report r = report(QStringLiteral("SELECT DocNo, Vendor FROM Doc WHERE DocNo = :DocNo"));
    // The variable is set as "docno" yet fills :DocNo, so the names match without regard to case.
    r.setVariable(QStringLiteral("docno"), QStringLiteral("O'Brien-01"));
    const PreparedReport pages = r.prepare();
    ASSERT_EQ(pages.pages.size(), 1);
    ASSERT_EQ(pages.csvRows.size(), 1);
    // The one object's text joins both fields with a blank: "O'Brien-01 ผู้ขาย ก".
    EXPECT_EQ(pages.csvRows[0][0], QStringLiteral("O'Brien-01 ผู้ขาย ก"));

    // The value is compared as a whole string, so it matches no document and no row is produced.
    r.setVariable(QStringLiteral("DocNo"), QStringLiteral("x' OR '1'='1"));
    EXPECT_TRUE(r.prepare().csvRows.isEmpty());
}

TEST_F(ReportQueryDb, RefusedOrFailingQueriesNameTheQuery) {
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"DELETE FROM Doc", "'DELETE' is refused"},
        {"SELECT * FROM Doc WHERE DocNo = :Missing", "parameter :Missing has no variable"},
        {"SELECT * FROM NoSuchTable", ""},
    };
    for (const auto& c : cases) {
        try {
            report(QString::fromUtf8(c.sql)).prepare();
            ADD_FAILURE() << c.sql;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.object(), QStringLiteral("QDoc"));
            EXPECT_EQ(e.line(), 3);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
    // The count is still 2, so the refused DELETE never reached the database.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Doc")).toInt(), 2);
}

// No database is involved: each fault is found while preparing, and the error names the object and
// reportOf's file, test.xml.
TEST(ReportQuery, UnknownDataSetsAndFieldsNameTheObject) {
    const struct {
        const char* body;
        const char* object;
        const char* message;
    } cases[] = {
        {"<band kind=\"title\" height=\"5\"><text name=\"T\" width=\"50\">Vendor [QHd.Vendor]</text></band>",
         "T", "there is no data set 'QHd'"},
        {"<band kind=\"masterData\" name=\"M\" dataset=\"Nowhere\" height=\"5\"/>", "M",
         "no data set 'Nowhere'"},
        {"<band kind=\"title\" height=\"5\"><text name=\"T\" width=\"50\">[1 + Copy('a')]</text></band>", "T",
         "COPY takes 3"},
    };
    for (const auto& c : cases) {
        try {
            reportOf(QString::fromUtf8(c.body)).prepare();
            ADD_FAILURE() << c.body;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.object(), QString::fromUtf8(c.object));
            EXPECT_EQ(e.file(), QStringLiteral("test.xml"));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
}
