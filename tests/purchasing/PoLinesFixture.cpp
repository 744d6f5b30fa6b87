/*
 * SetUp adds to the master-data company what the line tests need: purchase units, vendor codes, a
 * product priced by area, two warehouses with different location flags, three past purchases and
 * foreign vendors. It then opens the shared data module. openOrder builds a header query and a
 * cached-updates line query for one order kind, each holding one appended row, and wraps both in a
 * TPoLines. The callbacks of that TPoLines count layouts and order recalculations and keep the
 * last status text. TearDown releases the lines object, then the queries, then the company.
 */
#include "PoLinesFixture.h"

#include "purchasing/PoStatements.h"

namespace zelt::test {

void PoLinesFixture::SetUp() {
    Company::SetUp();
    const QVariant Y(u("Y"));
    const QVariant N(u("N"));

    // job keeps the id of S-001's JOB unit, which ServicesAndCharges expects as the unit of a
    // service line.
    job = addUnit(productId("S-001"), "JOB", 1, Y, Y, Y, Y);
    addUnit(productId("M-001"), "EA", 1, Y, Y, Y, Y);
    // Links p1 in caseUnit to v1 under the code AB-48 at 380 less 2%, so entry type 2 can find
    // CASE by that code.
    exec(u("INSERT INTO PartSource (Product, ProductUnits, Vendor, PurchaseCode, PurchaseName, Price, "
           "DiscountStr) VALUES (:P, :U, :V, 'AB-48', 'Case of 48', 380, '2%')"),
         {{u("P"), p1}, {u("U"), caseUnit}, {u("V"), v1}});
    // P-006 gets only this vendor price of 55 and no purchase rows, so the last-price rule finds
    // nothing for it.
    exec(u("INSERT INTO PartSource (Product, ProductUnits, Vendor, PurchaseCode, Price) "
           "VALUES (:P, :U, :V, 'EA-6', 55)"),
         {{u("P"), pEach}, {u("U"), each}, {u("V"), v1}});

    const int areaProduct = addProduct(u("AREA-1"), "P", N, N, whMain, "แผ่นกระจก");
    // Width and length are set only here, after addProduct, together with the flag that prices the
    // product by area.
    exec(u("UPDATE Product SET PriceByVolumn = 'Y', Size_W = 100, Size_L = 50 WHERE Id = :Id"),
         {{u("Id"), areaProduct}});
    area = addUnit(areaProduct, "SHEET", 9, Y, Y, Y, Y);
    // The quote in O'B1 checks that a code containing a quote is still found by an exact lookup.
    obUnit = addUnit(addProduct(u("O'B1"), "P", N, N, whMain), "EA", 1, Y, Y, Y, Y);

    whLocation = addWarehouse("LOC-1", "Shelf A");
    // LOC-1 is flagged as a location and WarehouseAndLotCells expects it to be refused.
    exec(u("UPDATE Warehouse SET islocation = 'Y' WHERE Id = :Id"), {{u("Id"), whLocation}});
    whNoFlag = addWarehouse("NOFLAG", "Old store");
    // A NULL flag, unlike 'Y', leaves NOFLAG acceptable as a warehouse.
    exec(u("UPDATE Warehouse SET islocation = NULL WHERE Id = :Id"), {{u("Id"), whNoFlag}});

    // Inserts one purchase line of one BOX (fraction 12) of p1 at the given price into the named
    // detail table, under header id 1 and the given date.
    const auto bought = [&](const char* table, const char* headerColumn, const char* dateColumn,
                            const QDate& date, double price) {
        exec(u("INSERT INTO %1 (%2, %3, Product, ProductUnits, Fraction, Quantity, Price) "
               "VALUES (1, :D, :P, :U, 12, 1, :Price)")
                 .arg(u(table), u(headerColumn), u(dateColumn)),
             {{u("D"), date}, {u("P"), p1}, {u("U"), box}, {u("Price"), price}});
    };
    // The dates rise with the prices (111, then 113, then 115), so the newest purchase is the 115
    // one.
    bought("MrDt", "MrHd", "MrDate", QDate(2026, 1, 5), 111);
    bought("PcDt", "PcHd", "PcDate", QDate(2026, 1, 20), 113);
    bought("MrDt", "MrHd", "MrDate", QDate(2026, 2, 1), 115);

    // Foreign vendors are numbered on their own: the one used here must not
    // share its id with a local vendor that has codes of its own.
    for (const char* code : {"FV-01", "FV-02", "FV-03"})
        frVendor = insertId(u("INSERT INTO FrVendor (Code, Name) VALUES (:C, :C)"), {{u("C"), u(code)}});

    // The queries that openOrder builds all run on dm->DMdata.
    dm->DMdata->open();
}

// TPoLines was handed *dt and *hd, so it is released before the two queries.
void PoLinesFixture::TearDown() {
    lines.reset();
    dt.reset();
    hd.reset();
    Company::TearDown();
}

int PoLinesFixture::productId(const char* code) {
    return seed->scalar(u("SELECT Id FROM Product WHERE Code = :C"), {{u("C"), u(code)}}).toInt();
}

void PoLinesFixture::openOrder(const purchasing::PoKind& kind, int vendorId, double taxRate) {
    // The old lines object was built over the hd and dt that the next assignments destroy, so it
    // goes first.
    lines.reset();
    hd = std::make_unique<data::Query>(dm->DMdata);
    hd->sql() = purchasing::headerSelectSql(kind);
    // An empty GetNo opens the header on no stored order, so append starts a new one.
    hd->setParam(u("GetNo"), QString());
    hd->setParam(u("GetType"), kind.typeCode);
    hd->open();
    hd->append();
    // vendorField() picks the vendor column by kind, so a foreign kind takes a foreign vendor id.
    hd->setValue(kind.vendorField(), vendorId);
    hd->setValue(u("TaxCode"), vat);
    hd->setValue(u("TaxRate"), taxRate);
    hd->setValue(u("Price_IE"), u("E"));
    hd->setValue(u("PoDate"), QDate(2026, 3, 10));
    hd->setValue(u("ShipDate"), QDate(2026, 4, 1));

    dt = std::make_unique<data::Query>(dm->DMdata);
    dt->sql() = purchasing::lineSelectSql(kind);
    // Cached updates keep the appended lines in the query without writing them.
    dt->setCachedUpdates(true);
    // Header id 0 loads no stored lines, so the query starts empty before the append.
    dt->setParam(u("GetHdId"), 0);
    dt->setParam(u("GetVId"), vendorId);
    dt->open();
    dt->append();
    // The new line starts as goods, and ServicesAndCharges relies on this.
    dt->setValue(u("ProductType"), u("P"));

    lines = std::make_unique<purchasing::TPoLines>(kind, *dt, *hd);
    // CodeByEntryTypeFillsTheLine expects every filled line to carry this MAIN warehouse.
    lines->Defaults.warehouseId = whMain;
    lines->Defaults.warehouseCode = u("MAIN");
    lines->onLayout = [this] { ++layouts; };
    lines->onOrderChanged = [this] { ++orderCalcs; };
    lines->onStatusText = [this](const QString& text) { status = text; };
}

void PoLinesFixture::setLine(const char* field, const QVariant& value) {
    // edit() is called only from Browse, so a row that is already inserting or editing stays in
    // its state.
    if (dt->state() == data::DataSetState::Browse)
        dt->edit();
    dt->setValue(u(field), value);
}

} // namespace zelt::test
