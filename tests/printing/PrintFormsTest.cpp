// What the print dialogs decide without a window: voucher groups, library
// forms, closing after a print, where report files are, which procedures run.

#include "printing/PrintForms.h"
#include "platform/data/Database.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::printing;
using namespace Qt::Literals::StringLiterals;

TEST(PrintForms, VoucherGroupsOfPrintCodes) {
    const struct {
        const char* code;
        const char* group;
    } cases[] = {
        {"ARRCPT", "A-RCPT"},  {"RCPTVEN", "A-RCPT"}, {"APPAID", "A-PAID"},   {"MISCPAID", "A-PAID"},
        {"MR-S", "A-PURC"},    {"PC-S", "A-PURC"},    {"PRERCPT", "A-RCPT"},  {"PREPAID", "A-PAID"},
        {"PR-01", "A-PURC"},   {"VCN", "A-PURC"},     {"ACLUPAID", "A-PURC"}, {"IV-1", "A-SALE"},
        {"POS", "A-SALE"},     {"CDN-X", "A-SALE"},   {"ACLURCPT", "A-SALE"}, {"BANKTR1", "A-BANK"},
        {"RCCHQCL", "A-BANK"}, {"PDCHQRD", "A-BANK"}, {"IMPORT", "IMPORT"},   {"FRPO-P", "FRPO-P"},
        {"PO-P", "PO-P"},      {"A-PURC", "A-PURC"},  {"mr-s", "mr-s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voucherGroup(QString::fromLatin1(c.code)), QString::fromLatin1(c.group)) << c.code;
}

TEST(PrintForms, LibraryFormsClosingAndDocuments) {
    // A name counts as a library form here when it is a "_PART.fr3" file or lies under
    // "fr3forms/". Neither plain FRPO_P file qualifies, whatever its extension.
    EXPECT_TRUE(isLibraryForm(u"FRPO_P_PART.fr3"_s));
    EXPECT_TRUE(isLibraryForm(u"fr3forms/PO.zrp"_s));
    EXPECT_FALSE(isLibraryForm(u"FRPO_P.FR3"_s)) << "case counts";
    EXPECT_FALSE(isLibraryForm(u"FRPO_P.zrp"_s));

    // closesAfterPrint takes a number and a company name. For "DEMO", 1 closes and 2 and 0 do not.
    // 3 closes for " VOR_EN ", which is passed with its surrounding blanks.
    EXPECT_TRUE(closesAfterPrint(1, u"DEMO"_s));
    EXPECT_FALSE(closesAfterPrint(2, u"DEMO"_s));
    EXPECT_TRUE(closesAfterPrint(3, u" VOR_EN "_s));
    EXPECT_FALSE(closesAfterPrint(0, u"DEMO"_s));

    // The print code is given padded and in lower case, yet it still finds FrPoHd with kind "P".
    // So the lookup trims blanks and ignores case.
    const auto order = storedDocumentOf(u" frpo-p "_s);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->table, u"FrPoHd"_s);
    EXPECT_EQ(order->kind, u"P"_s);
    EXPECT_EQ(storedDocumentOf(u"PO-M"_s)->kind, u"M"_s);
    EXPECT_EQ(storedDocumentOf(u"PC-S"_s)->table, u"PcHd"_s);
    // "IMPORT" has a stored document but no kind column. A voucher group such as "A-PURC" has no
    // stored document at all, so the optional is empty.
    EXPECT_TRUE(storedDocumentOf(u"IMPORT"_s)->kindColumn.isEmpty());
    EXPECT_FALSE(storedDocumentOf(u"A-PURC"_s));
}

TEST(PrintForms, ReportFilesComeFromTheReportFolder) {
    // The variable is saved here and put back at the end, so tests run after this one in the same
    // process see the value they started with.
    const QByteArray before = qgetenv("ZELT_REPORT_DIR");
    qputenv("ZELT_REPORT_DIR", "/srv/forms");
    // A bare name is trimmed and joined to the folder. An absolute path is returned as given.
    EXPECT_EQ(reportFilePath(u" PO.zrp "_s), u"/srv/forms/PO.zrp"_s);
    EXPECT_EQ(reportFilePath(u"/elsewhere/Form_GLAuto.frf"_s), u"/elsewhere/Form_GLAuto.frf"_s);
    qunsetenv("ZELT_REPORT_DIR");
    // With the variable unset, the folder falls back to "reports" beside the executable.
    EXPECT_EQ(reportFolder(), QDir(QCoreApplication::applicationDirPath()).filePath(u"reports"_s));
    qputenv("ZELT_REPORT_DIR", before);
}

// A procedure name comes from a table: anything but a registered procedure
// is refused before the database is touched.
TEST(PrintForms, OnlyRegisteredProceduresRun) {
    data::Database unopened(u"NOTOPEN"_s);
    // The names are a statement, a system procedure, and a name followed by a second statement.
    // Each must throw PrintError with the name quoted in its message. A call that returns counts
    // as a failure.
    for (const char* name : {"DROP TABLE FrPoHd", "xp_cmdshell", "SP_PrintDocData; DELETE FROM Vendor"}) {
        try {
            runFormProcedure(unopened, QString::fromLatin1(name), u"FP69-0000001"_s, 2026, u"FRPO-P"_s);
            ADD_FAILURE() << name << " ran";
        } catch (const PrintError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(name))) << e.message().toStdString();
        }
    }
}
