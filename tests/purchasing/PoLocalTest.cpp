// A local order through the same steps: numbering by a sub type that runs
// per month, the delivery address, the printed mark, and a number held by
// an import vendor's order that this user may not see.
#include "PoLifecycleFixture.h"

namespace zelt::test {
namespace {

using purchasing::PoNumberStep;
using purchasing::PoSaveOutcome;

class PoLocal : public PoLifecycleFixture {
protected:
    void SetUp() override {
        PoLifecycleFixture::SetUp();
        // The sub type EP is marked to run its numbering per month, and the test expects a new
        // order to take it as its default sub type.
        insertId(u("INSERT INTO Misc (GroupCode, Code, Description, OrderNo, AutoRunDocMonth) "
                   "VALUES ('SUBTYPE', 'EP', 'สั่งซื้อรายเดือน', 1, 'Y')"));
        // The run year's rows, and the server's year's where that differs.
        QList<int> years{2026};
        // Rows are seeded for both the run year and the server's current year, so the blank order
        // still finds this month's row when the test runs in another year. For example, a run in
        // 2027 seeds 24 rows.
        if (QDate::currentDate().year() != 2026)
            years << QDate::currentDate().year();
        for (int year : years) {
            // Each month gets its own code and prefix. March gives code PO03-EP and prefix
            // PM6903-, and a length of 12 leaves five digits: PM6903-00001.
            for (int month = 1; month <= 12; ++month)
                seed->execute(
                    u("INSERT INTO DocumentNo (Code, Prefix, LastNo, DocumentLength, AutoRun, DocYear) "
                      "VALUES (:c, :p, 0, 12, 'Y', :y)"),
                    {{u("c"), u("PO%1-EP").arg(month, 2, 10, QLatin1Char('0'))},
                     {u("p"), u("PM69%1-").arg(month, 2, 10, QLatin1Char('0'))},
                     {u("y"), year}});
        }
        localVendor = insertId(u("INSERT INTO Vendor (Code, Name) VALUES ('V01', 'ไทยนิวเมติกส์')"));
        // Only this vendor is marked as an import vendor. The refusal test files an order under
        // it.
        importVendor =
            insertId(u("INSERT INTO Vendor (Code, Name, VendorImport) VALUES ('V99', 'Import', 'Y')"));
    }
    // A local order of the default kind. prepare() runs before newDocument(), and the blank order
    // comes back ready for the number step.
    std::unique_ptr<purchasing::PoDocument> localOrder() {
        auto doc = std::make_unique<purchasing::PoDocument>(purchasing::PoKind{}, *dm, *config);
        doc->prepare();
        doc->newDocument();
        return doc;
    }
    int localVendor = 0;
    int importVendor = 0;
};

TEST_F(PoLocal, MonthlySubTypeNumberShipRowAndPrintedMark) {
    auto doc = localOrder();
    EXPECT_EQ(doc->DefaultSubType, u("EP"));
    // The blank order has no date yet, so its numbering row comes from the server's month.
    EXPECT_EQ(doc->NumberDocCode,
              u("PO%1-EP").arg(dm->GetServerTime().date().month(), 2, 10, QLatin1Char('0')))
        << "a blank order is numbered by this month's row";
    ASSERT_EQ(doc->openNumber(QString()), PoNumberStep::Opened);
    data::Query& hd = *doc->QHd;
    EXPECT_EQ(hd.field(u("CurrencyId")).asInteger(), usd);
    EXPECT_DOUBLE_EQ(hd.field(u("Rate")).asFloat(), 1.0);
    hd.setValue(u("PoDate"), QDate(2026, 3, 5));
    // Leaving the date field moves the numbering to the row of the typed month, whatever the
    // server's month is.
    ASSERT_EQ(doc->dateExit(), PoNumberStep::Opened);
    EXPECT_EQ(doc->NumberDocCode, u("PO03-EP"));
    hd.setValue(u("Vendor"), localVendor);
    hd.setValue(u("Department"), department);
    data::Query& dt = *doc->QDt;
    dt.setValue(u("Product"), product);
    dt.setValue(u("ProductUnits"), box);
    dt.setValue(u("Fraction"), 12);
    dt.setValue(u("Quantity"), 2);
    dt.setValue(u("Price"), 50);
    doc->QShip->edit();
    doc->QShip->setValue(u("ShipAddr1"), u("99 ถนนพระราม 2"));
    // With the box ticked, the save also stores the ship row.
    doc->UseShipAddr = true;

    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    EXPECT_EQ(doc->PrintNo, u("PM6903-00001"));
    // The printed mark uses PO-P, not the monthly numbering code.
    EXPECT_EQ(doc->PrintDocCode, u("PO-P"));
    const int id = doc->HeaderId;
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM PoDt WHERE PoHd = :h"), {{u("h"), id}}), 1);
    EXPECT_EQ(seed->scalar(u("SELECT ShipAddr1 FROM PoShip WHERE PoHd = :h"), {{u("h"), id}}).toString(),
              u("99 ถนนพระราม 2"));
    EXPECT_TRUE(doc->markPrinted());
    EXPECT_EQ(seed->scalar(u("SELECT Printed FROM PoHd")).toString(), u("Y"));

    // A copy starts unprinted and without a cancellation remark.
    seed->execute(u("UPDATE PoHd SET RemarkDel = 'เลื่อนส่ง'"));
    // The copy goes into a fresh order. It takes the lines and address of PM6903-00001, but the
    // printed flag and the cancellation remark are reset.
    doc->newDocument();
    ASSERT_EQ(doc->openNumber(QString()), PoNumberStep::Opened);
    ASSERT_TRUE(doc->copyFrom(u("PM6903-00001")));
    EXPECT_EQ(hd.field(u("Printed")).asString(), u("N"));
    EXPECT_TRUE(hd.field(u("RemarkDel")).isNull());
    EXPECT_EQ(doc->QShip->field(u("ShipAddr1")).asString(), u("99 ถนนพระราม 2"));

    // The box unticked: the stored address goes with the next save.
    doc->newDocument();
    ASSERT_EQ(doc->openNumber(u("PM6903-00001")), PoNumberStep::Opened);
    EXPECT_TRUE(doc->UseShipAddr);
    // Once unticked, the next save deletes the stored ship row.
    doc->UseShipAddr = false;
    ASSERT_EQ(doc->save().outcome, PoSaveOutcome::Saved);
    EXPECT_EQ(count(u("SELECT COUNT(*) FROM PoShip")), 0);
}

TEST_F(PoLocal, NumberOfAnOrderTheUserMayNotSeeIsRefused) {
    // The import vendor's order is inserted straight into PoHd, outside any save.
    seed->execute(u("INSERT INTO PoHd (PoNo, PoType, Vendor, DelFlag) VALUES ('PP69-0000007', 'P', :v, 'N')"),
                  {{u("v"), importVendor}});
    config->UserSeeImport = false;
    auto doc = localOrder();
    // Without UserSeeImport, the number is refused as already used rather than opened, and the
    // number step restarts.
    EXPECT_EQ(doc->openNumber(u("PP69-0000007")), PoNumberStep::Restart);
    EXPECT_EQ(modal.lastText(), u("เลขที่เอกสารนี้ถูกใช้แล้ว"));
    config->UserSeeImport = true;
    doc = localOrder();
    // With UserSeeImport, the same number opens the stored order instead of starting a new one.
    ASSERT_EQ(doc->openNumber(u("PP69-0000007")), PoNumberStep::Opened);
    EXPECT_FALSE(doc->IsNewDocument);
}

} // namespace
} // namespace zelt::test
