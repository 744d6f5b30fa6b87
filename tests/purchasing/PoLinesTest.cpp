// Order lines typed on a small company, on both engines: codes by entry
// type, units and their prices, services and charges, VAT, area, the cells
// that check a code, totals typed, several products at once.
#include "PoLinesFixture.h"

#include "purchasing/PoRecalc.h"

namespace zelt::test {
namespace {

using purchasing::PoCodeResult;
using purchasing::PoGridEntry;
using purchasing::PoKind;

// Only typeCode is set; the default "P" is used by most tests, and ServicesAndCharges passes "A",
// "S" and "M".
PoKind localKind(const char* type = "P") {
    PoKind k;
    k.typeCode = u(type);
    return k;
}

class PoLines : public PoLinesFixture {};

// entryType 0 looks up a product code, 1 a bar code and 2 the vendor's own code. The expected
// unit, price, discount and purchase code depend on the vendor chosen.
TEST_F(PoLines, CodeByEntryTypeFillsTheLine) {
    const struct {
        const char* name;
        int entryType;
        const char* code;
        int vendor; // 1: V-001, 2: V-002
        const char* unit;
        int fraction;
        double price;
        const char* discount;
        const char* purchaseCode;
    } cases[] = {
        {"product code, vendor's own price", 0, "P-001", 1, "BOX", 12, 100, "5%", "AB-12"},
        {"without case and trailing blanks", 0, "p-001  ", 1, "BOX", 12, 100, "5%", "AB-12"},
        {"product code, standard price", 0, "P-001", 2, "BOX", 12, 120, "", ""},
        {"a quote in the code", 0, "O'B1", 1, "EA", 1, 10, "", ""},
        {"bar code gives its unit", 1, "8850001000011", 1, "PCS", 1, 10, "", ""},
        {"bar code, vendor's own price", 1, "8850001000127", 1, "BOX", 12, 100, "5%", "AB-12"},
        {"vendor's code gives its unit", 2, "AB-48", 1, "CASE", 48, 380, "2%", "AB-48"},
        // V-002's AB-12 is the piece, which is not bought: the first
        // purchase unit, at its standard price.
        {"vendor's code of a unit not bought", 2, "AB-12", 2, "BOX", 12, 120, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh order, because retyping a product on the same line keeps that
        // line's unit.
        openOrder(localKind(), c.vendor == 1 ? v1 : v2);
        status.clear();
        EXPECT_EQ(lines->CodeExit(c.entryType, u(c.code)), PoCodeResult::Filled);
        // Every case resolves to p1 except O'B1 typed as a product code.
        EXPECT_EQ(line("Product").toInt(),
                  c.entryType == 0 && u(c.code) == u("O'B1") ? productId("O'B1") : p1);
        EXPECT_EQ(lineText("ProductType"), u("P"));
        EXPECT_EQ(lineText("UnitName"), u(c.unit));
        EXPECT_EQ(line("Fraction").toInt(), c.fraction);
        EXPECT_DOUBLE_EQ(lineNumber("Price"), c.price);
        EXPECT_EQ(lineText("Discount"), u(c.discount));
        EXPECT_EQ(lineText("PurchaseCode"), u(c.purchaseCode));
        EXPECT_EQ(lineText("WhCode"), u("MAIN"));
        EXPECT_DOUBLE_EQ(lineNumber("TaxRate"), 7);
        EXPECT_EQ(line("ShipDate").toDate(), QDate(2026, 4, 1));
        // Each fill reports a status text with this fixed prefix through onStatusText.
        EXPECT_TRUE(status.startsWith(u("คงเหลือปัจจุบัน "))) << status.toStdString();
    }
    EXPECT_TRUE(modal.messages().isEmpty());
}

// The codes contain % and _ wildcards and SQL text. Each must match nothing, so codes are matched
// literally.
TEST_F(PoLines, UnknownAndHostileCodesClearTheProductOnly) {
    const struct {
        int entryType;
        const char* code;
    } cases[] = {
        {0, "NOPE"}, {0, "O'B%"}, {0, "P-00_"}, {0, "'; DELETE FROM Product; --"},
        {1, "O'B%"}, {1, "885%"}, {2, "O'B%"},  {2, "AB-1_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        openOrder(localKind(), v1);
        // The line is filled first, so the test can see what a Cleared result keeps.
        ASSERT_EQ(lines->CodeExit(0, u("P-001")), PoCodeResult::Filled);
        EXPECT_EQ(lines->CodeExit(c.entryType, u(c.code)), PoCodeResult::Cleared);
        EXPECT_TRUE(line("Product").isNull());
        EXPECT_TRUE(line("ProductCode").isNull());
        // The rest of the line stays for the next code.
        EXPECT_EQ(lineText("UnitName"), u("BOX"));
        EXPECT_DOUBLE_EQ(lineNumber("Price"), 100);
        EXPECT_TRUE(status.isEmpty());
    }
    EXPECT_TRUE(modal.messages().isEmpty());
    // The Product rows survive the code that contains a DELETE statement.
    EXPECT_GT(seed->scalar(u("SELECT COUNT(*) FROM Product")).toInt(), 10);
    // A line without a product counts nothing in the order.
    const purchasing::PoTotals cleared = purchasing::calculateOrder(*hd, *dt, false, false);
    EXPECT_DOUBLE_EQ(cleared.taxAmt + cleared.noTaxAmt, 0);
    // Blanks alone give Blank rather than Cleared, while "p-001  " is trimmed and found.
    EXPECT_EQ(lines->ProductCodeExit(u("   ")), PoCodeResult::Blank);
}

TEST_F(PoLines, SameCodeKeepsTheUnitAnotherResetsIt) {
    openOrder(localKind(), v1);
    lines->ProductCodeExit(u("P-001"));
    // UnitNameEnter comes before UnitNameExit, as it does when the grid enters the cell.
    lines->UnitNameEnter();
    ASSERT_TRUE(lines->UnitNameExit(u("CASE")));
    lines->ProductCodeExit(u("P-001"));
    EXPECT_EQ(lineText("UnitName"), u("CASE"));
    // A different product resets the unit to its own purchase unit, here P-006's EA.
    lines->ProductCodeExit(u("P-006"));
    EXPECT_EQ(lineText("UnitName"), u("EA"));
    EXPECT_EQ(line("ProductUnits").toInt(), each);
}

// With V-001, a price already on the line stays at 100 and only a zero price takes the 380 from
// the vendor's row. With V-002, the standard 480 replaces a typed 150. A refused unit leaves BOX
// with its price, discount and code.
TEST_F(PoLines, UnitChangeReprices) {
    const struct {
        const char* name;
        int vendor;
        std::optional<double> typedPrice;
        const char* unit;
        bool accepted;
        const char* expectUnit;
        double expectPrice;
        const char* expectDiscount;
        const char* expectPurchaseCode;
    } cases[] = {
        {"vendor's row keeps a price", 1, std::nullopt, "CASE", true, "CASE", 100, "2%", "AB-48"},
        {"vendor's row fills a zero price", 1, 0.0, "CASE", true, "CASE", 380, "2%", "AB-48"},
        {"standard price replaces a typed one", 2, 150.0, "CASE", true, "CASE", 480, "", ""},
        {"a unit not bought is refused", 1, std::nullopt, "PCS", false, "BOX", 100, "5%", "AB-12"},
        {"an unknown unit is refused", 1, std::nullopt, "O'B%", false, "BOX", 100, "5%", "AB-12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openOrder(localKind(), c.vendor == 1 ? v1 : v2);
        lines->ProductCodeExit(u("P-001"));
        if (c.typedPrice)
            lines->EditPriceExit(*c.typedPrice);
        lines->UnitNameEnter();
        // The grid writes the typed text before the exit, so a refusal must restore BOX.
        setLine("UnitName", u(c.unit)); // as the grid writes what was typed
        EXPECT_EQ(lines->UnitNameExit(u(c.unit)), c.accepted);
        EXPECT_EQ(lineText("UnitName"), u(c.expectUnit));
        EXPECT_EQ(line("ProductUnits").toInt(), u(c.expectUnit) == u("CASE") ? caseUnit : box);
        EXPECT_DOUBLE_EQ(lineNumber("Price"), c.expectPrice);
        EXPECT_EQ(lineText("Discount"), u(c.expectDiscount));
        EXPECT_EQ(lineText("PurchaseCode"), u(c.expectPurchaseCode));
    }
}

TEST_F(PoLines, LastPriceOnlyTakesTheNewestPurchase) {
    // With this setting the price comes from the newest purchase by date: 111 on 05/01, 113 on
    // 20/01, 115 on 01/02, so 115 wins.
    setConfig(u("PurchaseLastPriceOnly"), u("Y"));
    openOrder(localKind(), v1);
    lines->ProductCodeExit(u("P-001"));
    EXPECT_DOUBLE_EQ(lineNumber("Price"), 115); // not the vendor's 100, nor the cash 113 of before
    lines->UnitNameEnter();
    lines->UnitNameExit(u("CASE"));
    EXPECT_DOUBLE_EQ(lineNumber("Price"), 0); // never bought

    openOrder(localKind(), v1);
    lines->ProductCodeExit(u("P-006"));
    EXPECT_DOUBLE_EQ(lineNumber("Price"), 0); // the vendor's 55 does not count
}

// An "A" order takes a service on an "S" line. An "S" order turns its default goods line into a
// service but refuses goods. An "M" order takes a charge. An "M" line refuses a service.
TEST_F(PoLines, ServicesAndCharges) {
    const struct {
        const char* kind;
        const char* lineType;
        const char* code;
        const char* expectType; // "": the line is cleared
        const char* expectUnit;
    } cases[] = {
        {"A", "S", "S-001", "S", "JOB"},
        // A new line of a service order starts as goods: the service still
        // wins, and goods are refused.
        {"S", "P", "S-001", "S", "JOB"},
        {"S", "P", "P-001", "", ""},
        {"M", "P", "M-001", "M", "EA"},
        {"A", "M", "S-001", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.code);
        openOrder(localKind(c.kind), v1);
        setLine("ProductType", u(c.lineType));
        const bool filled = lines->ProductCodeExit(u(c.code)) == PoCodeResult::Filled;
        // An empty expectType string marks a case whose line must be cleared.
        EXPECT_EQ(filled, *c.expectType != 0);
        if (!filled) {
            EXPECT_TRUE(line("Product").isNull());
            continue;
        }
        EXPECT_EQ(lineText("ProductType"), u(c.expectType));
        EXPECT_EQ(line("Product").toInt(), productId(c.code));
        EXPECT_EQ(lineText("UnitName"), u(c.expectUnit));
        EXPECT_EQ(line("Fraction").toInt(), 1);
        EXPECT_EQ(lineText("LotControl"), u("N"));
        EXPECT_DOUBLE_EQ(lineNumber("Price"), 10);
    }
}

// For the first case, 2 x 100 = 200, less 5 % gives 190, and 7 % of 190 is 13.30. The foreign case
// uses the standard 120 without discount: 2 x 120 = 240 with no VAT.
TEST_F(PoLines, HeaderRateSwitchesLineVat) {
    const struct {
        bool foreign;
        double headerRate;
        double price; // the vendor's or the standard one
        double taxRate;
        double taxTotal;
    } cases[] = {
        {false, 7, 100, 7, 13.30}, // 2 x 100 less 5 % = 190
        {false, 0, 100, 0, 0},
        {true, 0, 120, 0, 0}, // a foreign vendor has no codes of the local one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.foreign ? "foreign" : "local");
        PoKind kind;
        kind.foreign = c.foreign;
        openOrder(kind, c.foreign ? frVendor : v1, c.headerRate);
        lines->ProductCodeExit(u("P-001"));
        EXPECT_DOUBLE_EQ(lineNumber("Price"), c.price);
        EXPECT_DOUBLE_EQ(lineNumber("TaxRate"), c.taxRate);
        // The counter is reset here so that exactly one recalculation can be attributed to the
        // quantity change.
        orderCalcs = 0;
        setLine("Quantity", 2); // the cell-change rule recalculates
        const double total = c.price == 100 ? 190 : 240;
        EXPECT_DOUBLE_EQ(lineNumber("Total"), total);
        EXPECT_DOUBLE_EQ(lineNumber("DiscountAmt"), 2 * c.price - total);
        EXPECT_DOUBLE_EQ(lineNumber("ProductAmount"), total);
        EXPECT_DOUBLE_EQ(lineNumber("TaxTotal"), c.taxTotal);
        EXPECT_EQ(orderCalcs, 1);
    }
}

TEST_F(PoLines, TotalTypedGivesThePrice) {
    openOrder(localKind(), v2);
    lines->ProductCodeExit(u("P-001"));
    // EditPriceExit returns false for 120 and true for 0. Only the zero price lets TotalExit
    // derive the price.
    EXPECT_FALSE(lines->EditPriceExit(120));
    EXPECT_TRUE(lines->EditPriceExit(0));
    lines->QQntyExit(3);
    lines->TotalExit(100);
    // 100 / 3 is kept to six decimals as 33.333333, and the total recomputes as 3 x 33.333333 =
    // 99.999999.
    EXPECT_DOUBLE_EQ(lineNumber("Price"), 33.333333);
    EXPECT_EQ(lineText("Discount"), u("0"));
    EXPECT_DOUBLE_EQ(lineNumber("Total"), 99.999999);
    // With a price, a total typed changes nothing.
    lines->TotalExit(50);
    EXPECT_DOUBLE_EQ(lineNumber("Price"), 33.333333);
}

TEST_F(PoLines, SeveralProductsAtOnceLeaveNoEmptyLine) {
    openOrder(localKind(), v1);
    // NOPE is skipped, so three of the four codes become lines and no empty line is left.
    EXPECT_EQ(lines->AddProducts({u("P-001"), u("NOPE"), u("P-006"), u("O'B1")}), 3);
    purchasing::calculateOrder(*hd, *dt, false, false);
    ASSERT_EQ(dt->recordCount(), 3);
    const char* codes[] = {"P-001", "P-006", "O'B1"};
    for (int row = 0; row < 3; ++row) {
        dt->setRecNo(row);
        EXPECT_EQ(lineText("ProductCode"), u(codes[row]));
        // The rows keep the order the codes were given in, and PoRecNo runs from 1 to 3 after
        // calculateOrder.
        EXPECT_EQ(line("PoRecNo").toInt(), row + 1);
    }
}

// AREA-1 is 100 x 50, or 0.5 per piece. The quantity is the area divided by 0.5, rounded half to
// even (2.4 gives 2, 2.5 gives 2, 3.5 gives 4), and the snapped area is the quantity x 0.5.
TEST_F(PoLines, AreaSnapsToWholePieces) {
    const struct {
        const char* code;
        double area;
        double quantity;
        double snapped;
    } cases[] = {
        {"AREA-1", 1.2, 2, 1.0},  // 2.4 pieces
        {"AREA-1", 1.25, 2, 1.0}, // 2.5: to the even 2
        {"AREA-1", 1.75, 4, 2.0}, // 3.5: to the even 4
        {"P-001", 1.2, 0, 0},     // not sold by area
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        openOrder(localKind(), v1);
        lines->ProductCodeExit(u(c.code));
        EXPECT_DOUBLE_EQ(lines->QSizeExit(c.area), c.snapped);
        EXPECT_DOUBLE_EQ(lineNumber("QWeightSize"), c.snapped);
        EXPECT_DOUBLE_EQ(lineNumber("Quantity"), c.quantity);
    }
    // The same order is reused, so the line is switched from P-001 back to AREA-1; 3 pieces x 0.5
    // gives 1.5.
    lines->ProductCodeExit(u("AREA-1"));
    lines->QQntyExit(3);
    EXPECT_DOUBLE_EQ(lineNumber("QWeightSize"), 1.5);
}

TEST_F(PoLines, WarehouseAndLotCells) {
    openOrder(localKind(), v1);
    lines->ProductCodeExit(u("P-001"));
    const struct {
        const char* code;
        int warehouse; // 0: refused
    } warehouses[] = {{"SHOP", whShop}, {"LOC-1", 0}, {"NOFLAG", whNoFlag}, {"O'B%", 0}};
    for (const auto& c : warehouses) {
        SCOPED_TRACE(c.code);
        // A refused warehouse clears both Warehouse and WhCode, so a refusal after SHOP was
        // accepted does not keep SHOP.
        EXPECT_EQ(lines->WhCodeExit(u(c.code)), c.warehouse > 0);
        EXPECT_EQ(line("Warehouse").toInt(), c.warehouse);
        EXPECT_EQ(lineText("WhCode"), c.warehouse > 0 ? u(c.code) : QString());
    }
    const struct {
        const char* code;
        bool accepted;
        const char* message;
    } lots[] = {{"L-0315", true, ""}, {"L-NODATE", false, "LotNo หมดอายุแล้ว"}, {"O'B%", false, ""}};
    for (const auto& c : lots) {
        SCOPED_TRACE(c.code);
        // The modal is cleared for each lot, so lastText belongs to that lot alone; a wildcard lot
        // is refused without any message.
        modal.clear();
        EXPECT_EQ(lines->LotCodeExit(u(c.code)), c.accepted);
        EXPECT_EQ(lineText("LotCode"), c.accepted ? u(c.code) : QString());
        EXPECT_EQ(line("LotNo").isNull(), !c.accepted);
        EXPECT_EQ(modal.lastText(), u(c.message));
    }
}

TEST_F(PoLines, GridEntryAndDeletingLines) {
    openOrder(localKind(), v1);
    EXPECT_EQ(lines->DgDtEnter(), PoGridEntry::Allowed);
    hd->setValue(u("TaxCode"), QVariant());
    // Clearing TaxCode gives NoTaxCode with a message. Once Vendor is also cleared the result is
    // NoVendor, so the vendor is checked before the tax code.
    EXPECT_EQ(lines->DgDtEnter(), PoGridEntry::NoTaxCode);
    EXPECT_EQ(modal.lastText(), u("ยังไม่ได้ระบุรหัสภาษี"));
    hd->setValue(u("Vendor"), QVariant());
    EXPECT_EQ(lines->DgDtEnter(), PoGridEntry::NoVendor);

    EXPECT_FALSE(lines->DeleteLine()); // no product yet
    lines->ProductCodeExit(u("P-001"));
    orderCalcs = 0;
    // Deleting the filled line triggers one order recalculation and leaves no lines at all.
    EXPECT_TRUE(lines->DeleteLine());
    EXPECT_EQ(orderCalcs, 1);
    EXPECT_EQ(dt->recordCount(), 0);
}

} // namespace
} // namespace zelt::test
