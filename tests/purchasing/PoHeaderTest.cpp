// The header entries that feed an order's terms and lines: the currency
// with its rate and quotation, the delivery date, the project, the vendor's
// terms and contact.
#include "PoLifecycleFixture.h"

#include "purchasing/PoHeader.h"

namespace zelt::test {
namespace {

using purchasing::PoHeaderEntries;
using purchasing::PoProjectLeft;

class PoHeader : public PoLifecycleFixture {
protected:
    void SetUp() override {
        PoLifecycleFixture::SetUp();
        euro =
            insertId(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CURRENCY', 'EUR', 'ยูโร')"));
        seed->execute(u("INSERT INTO CurrencyEx (Currency, ExchangeDate, PurcScrap, PurcPart, PurcRate) "
                        "VALUES (:c, :d, 3650, 100, 36.5)"),
                      {{u("c"), euro}, {u("d"), QDate(2026, 12, 1)}});
        dm->QMiscCurrency->close();
        dm->QMiscCurrency->open();
        localVendor = insertId(
            u("INSERT INTO Vendor (Code, Name, TaxCode, DueDays) VALUES ('V01', 'ไทยนิวเมติกส์', :t, 45)"),
            {{u("t"), taxV0}});
        insertId(u("INSERT INTO vendorcontact (Vendor, Name) VALUES (:v, 'คุณสมศรี')"),
                 {{u("v"), localVendor}});
        insertId(u("INSERT INTO vendorcontact (Vendor, Name) VALUES (:v, 'คุณสมชาย')"),
                 {{u("v"), localVendor}});
        doc = std::make_unique<purchasing::PoDocument>(purchasing::PoKind{}, *dm, *config);
        doc->prepare();
        doc->newDocument();
        EXPECT_EQ(doc->openNumber(u("PO-T1")), purchasing::PoNumberStep::Opened) << "a typed number";
        entries = std::make_unique<PoHeaderEntries>(purchasing::PoKind{}, *doc->QHd, *doc->QDt, *dm);
    }
    void TearDown() override {
        entries.reset();
        doc.reset();
        PoLifecycleFixture::TearDown();
    }
    data::Query& hd() { return *doc->QHd; }
    double header(const char* column) { return hd().field(QLatin1String(column)).asFloat(); }
    // Two lines, each with a project item of the order's first project.
    void twoLines() {
        data::Query& dt = *doc->QDt;
        for (int i = 0; i < 2; ++i) {
            if (i > 0)
                dt.append();
            dt.edit();
            dt.setValue(u("Product"), product);
            dt.setValue(u("ProjectItemHd"), 5);
            dt.setValue(u("ProjectItemCode"), u("W-5"));
            dt.post();
        }
    }

    int euro = 0;
    int localVendor = 0;
    std::unique_ptr<purchasing::PoDocument> doc;
    std::unique_ptr<PoHeaderEntries> entries;
};

TEST_F(PoHeader, CurrencyRateAndQuotation) {
    // A new order is in the main currency at rate 1: nothing to type.
    EXPECT_FALSE(entries->foreignCurrency());
    EXPECT_DOUBLE_EQ(header("Rate"), 1);

    // Another currency brings its latest purchase quotation.
    hd().setValue(u("CurrencyId"), euro);
    EXPECT_TRUE(entries->currencyChosen());
    EXPECT_DOUBLE_EQ(header("Rate"), 36.5);
    EXPECT_DOUBLE_EQ(header("Scrap"), 3650);
    EXPECT_DOUBLE_EQ(header("Part"), 100);

    struct Case {
        const char* what;
        double scrap, part, rate; // typed
        bool rateTyped;           // the rate was left, not the quotation
        double rateAfter, scrapAfter, partAfter;
    };
    const Case cases[] = {
        {"a quotation gives the rate to six decimals", 1000, 3, 0, false, 333.333333, 1000, 3},
        {"a quotation without divisor leaves the rate", 3700, 0, 36.5, false, 36.5, 3700, 0},
        {"a rate the quotation still gives keeps it", 3650, 100, 36.5, true, 36.5, 3650, 100},
        {"a rate typed over drops the quotation", 3650, 100, 36.75, true, 36.75, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hd().setValue(u("Scrap"), c.scrap);
        hd().setValue(u("Part"), c.part);
        hd().setValue(u("Rate"), c.rate);
        if (c.rateTyped)
            entries->rateLeft();
        else
            entries->quotientLeft();
        EXPECT_DOUBLE_EQ(header("Rate"), c.rateAfter);
        EXPECT_DOUBLE_EQ(header("Scrap"), c.scrapAfter);
        EXPECT_DOUBLE_EQ(header("Part"), c.partAfter);
    }

    // Back to the main currency: rate 1 and no quotation.
    hd().setValue(u("CurrencyId"), usd);
    EXPECT_FALSE(entries->currencyChosen());
    EXPECT_DOUBLE_EQ(header("Rate"), 1);
    EXPECT_DOUBLE_EQ(header("Scrap"), 0);
    EXPECT_DOUBLE_EQ(header("Part"), 0);
}

TEST_F(PoHeader, DeliveryDateGoesToEveryLineOrIsRefused) {
    twoLines();
    hd().setValue(u("ShipDate"), QDate(2027, 2, 15));
    EXPECT_TRUE(entries->shipDateLeft());
    data::Query& dt = *doc->QDt;
    for (int row = 0; row < dt.recordCount(); ++row)
        EXPECT_EQ(dt.cell(row, dt.fieldIndex(u("ShipDate"))).toDate(), QDate(2027, 2, 15)) << row;

    // Beyond the year after the running year: told, and today in its place;
    // the lines keep their date.
    const int runYear = seed->scalar(u("SELECT RunYear FROM Config")).toInt();
    hd().setValue(u("ShipDate"), QDate(runYear + 2, 1, 1));
    EXPECT_FALSE(entries->shipDateLeft());
    EXPECT_EQ(modal.lastText(), u("วันที่ ไม่ถูกต้อง !!"));
    EXPECT_EQ(hd().field(u("ShipDate")).asDate(), dm->GetServerTime().date());
    EXPECT_EQ(dt.cell(0, dt.fieldIndex(u("ShipDate"))).toDate(), QDate(2027, 2, 15));
}

TEST_F(PoHeader, ProjectOfANewOrderAndOfAStoredOne) {
    const int open = insertId(u("INSERT INTO Project (Code, Description) VALUES ('PJ1', 'โรงงานบางปู')"));
    insertId(u("INSERT INTO Project (Code, Description, Closed) VALUES ('PJ0', 'ปิดแล้ว', 'Y')"));
    data::Query project(seed.get(), u("QProject"));
    const auto find = [&](const char* code) {
        project.close();
        project.setSql(u("SELECT * FROM Project WHERE Code = :c"));
        project.setParam(u("c"), QString::fromLatin1(code));
        project.open();
        return &project;
    };

    // A new order: a closed project is refused, an open one closes the entry.
    hd().setValue(u("Project"), 99);
    EXPECT_EQ(entries->projectLeft(find("PJ0"), true, false), PoProjectLeft::Refused);
    EXPECT_EQ(modal.lastText(), u("ไม่สามารถอ้างโครงการที่ปิดแล้วได้"));
    EXPECT_TRUE(hd().field(u("Project")).isNull());
    EXPECT_EQ(entries->projectLeft(find("PJ1"), true, false), PoProjectLeft::Disable);

    // A stored open order moved to another project takes its lines along
    // and drops their work ids; the same project again changes nothing.
    twoLines();
    hd().setValue(u("Project"), QVariant());
    entries->projectEntered();
    EXPECT_EQ(entries->projectLeft(find("PJ1"), false, true), PoProjectLeft::Keep);
    data::Query& dt = *doc->QDt;
    for (int row = 0; row < dt.recordCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dt.cell(row, dt.fieldIndex(u("Project"))).toInt(), open);
        EXPECT_EQ(dt.cell(row, dt.fieldIndex(u("ProjectCode"))).toString(), u("PJ1"));
        EXPECT_TRUE(dt.cell(row, dt.fieldIndex(u("ProjectItemHd"))).isNull());
    }
    dt.first();
    dt.edit();
    dt.setValue(u("ProjectItemHd"), 7);
    dt.post();
    EXPECT_EQ(entries->projectLeft(find("PJ1"), false, true), PoProjectLeft::Keep);
    EXPECT_EQ(dt.cell(0, dt.fieldIndex(u("ProjectItemHd"))).toInt(), 7);
    // A referenced order keeps its project and closes the entry.
    EXPECT_EQ(entries->projectLeft(find("PJ1"), false, false), PoProjectLeft::Disable);
}

TEST_F(PoHeader, VendorBringsItsTermsAndFirstContact) {
    data::Query terms(seed.get(), u("QVendor"));
    terms.setSql(u("SELECT V.Id, V.TaxCode, T.Rate TaxRate, V.DueDays FROM Vendor V "
                    "LEFT JOIN Tax T ON T.Id = V.TaxCode WHERE V.Id = :v"));
    terms.setParam(u("v"), localVendor);
    terms.open();
    hd().setValue(u("Vendor"), localVendor);
    entries->vendorLeft(terms);
    EXPECT_EQ(hd().field(u("TaxCode")).asInteger(), taxV0);
    EXPECT_EQ(hd().field(u("CreditDays")).asInteger(), 45);

    entries->fillAttnName();
    EXPECT_EQ(hd().field(u("AttnName")).asString(), u("คุณสมศรี"));
    // A name typed is the user's.
    hd().setValue(u("AttnName"), u("ฝ่ายขาย"));
    entries->fillAttnName();
    EXPECT_EQ(hd().field(u("AttnName")).asString(), u("ฝ่ายขาย"));
}

// A storage location that sorts first is not offered as the warehouse new
// lines are received into: the line's warehouse cell would refuse it.
TEST_F(PoHeader, NewLinesAreReceivedIntoAWarehouseNotALocation) {
    insertId(u("INSERT INTO Warehouse (Code, Name, flagin, islocation) VALUES ('A-01', 'ชั้น A', 'Y', 'Y')"));
    doc->newDocument();
    ASSERT_FALSE(doc->QWhIN->isEmpty());
    EXPECT_EQ(doc->QWhIN->field(u("Code")).asString(), u("WH1"));
}

} // namespace
} // namespace zelt::test
