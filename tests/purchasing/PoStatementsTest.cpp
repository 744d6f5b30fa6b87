// The order statements on both engines: a header and a line written through
// the update objects read back through the selects, foreign and local.
#include "lookup/SearchFixture.h"

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "purchasing/PoStatements.h"

namespace zelt::test {
namespace {

using purchasing::PoKind;

// Reuses the search fixture's database and insert helpers.
class PoStatements : public SearchFixture {};

TEST_F(PoStatements, AnOrderWrittenIsReadBack) {
    // Each inserted row's id is kept, so the order and its line can refer to it.
    const int product = insertId(u("INSERT INTO Product (Code, ThaiName, ProductType, LotControl) VALUES "
                                   "('P100', 'กระบอกลม', 'P', 'N')"));
    const int unit =
        insertId(u("INSERT INTO ProductUnits (Product, UnitName, Fraction) VALUES (:p, 'ชิ้น', 1)"),
                 {{u("p"), product}});
    const int vendor = insertId(u("INSERT INTO Vendor (Code, Name) VALUES ('V01', 'ผู้ขาย')"));
    const int frVendor = insertId(u("INSERT INTO FrVendor (Code, Name) VALUES ('FV01', 'Osaka')"));
    // Both kinds write to the same database. Each pass creates its own rows, so the two passes do
    // not collide.
    for (const bool foreign : {true, false}) {
        SCOPED_TRACE(foreign);
        PoKind kind;
        kind.foreign = foreign;
        data::Database& db = *dm->DMdata;

        data::Query hd(&db);
        data::UpdateSql uhd(&db);
        hd.sql() = purchasing::headerSelectSql(kind);
        purchasing::setHeaderUpdates(uhd, kind);
        // Edits stay cached until applyUpdates runs, and the update object writes them with the
        // kind's statements.
        hd.setCachedUpdates(true);
        hd.setUpdateObject(&uhd);
        // The header select picks an order by number and type. None exists yet, so the query opens
        // empty.
        hd.setParam(u("GetNo"), u("PO-0001"));
        hd.setParam(u("GetType"), u("P"));
        hd.open();
        ASSERT_TRUE(hd.isEmpty());
        hd.append();
        hd.setValue(u("PoNo"), u("PO-0001"));
        hd.setValue(u("PoType"), u("P"));
        hd.setValue(u("PoDate"), QDate(2026, 12, 12));
        hd.setValue(u("Total"), 321.5);
        hd.setValue(u("DelFlag"), u("N"));
        // Each kind names its own vendor column, and a foreign order takes the foreign vendor's
        // id.
        hd.setValue(kind.vendorField(), foreign ? frVendor : vendor);
        hd.post();
        {
            // The cached insert is written inside a transaction and committed before the id is
            // read.
            data::Transaction t(db);
            hd.applyUpdates();
            t.commit();
        }
        // A positive ID shows that the applied insert put the generated key back into the record.
        const int id = hd.field(u("ID")).asInteger();
        ASSERT_GT(id, 0);

        data::Query dt(&db);
        data::UpdateSql udt(&db);
        dt.sql() = purchasing::lineSelectSql(kind);
        purchasing::setLineUpdates(udt, kind);
        dt.setCachedUpdates(true);
        dt.setUpdateObject(&udt);
        // The lines are selected by the header's id. GetVId is bound as 0.
        dt.setParam(u("GetHdId"), id);
        dt.setParam(u("GetVId"), 0);
        dt.open();
        dt.append();
        // Each kind names its own column for linking a line to its header.
        dt.setValue(kind.lineHeaderColumn(), id);
        dt.setValue(u("PoRecNo"), 1);
        dt.setValue(u("Product"), product);
        dt.setValue(u("ProductUnits"), unit);
        dt.setValue(u("Quantity"), 3);
        dt.setValue(u("Fraction"), 1);
        dt.setValue(u("Discount"), u("10%"));
        // These numeric columns are filled with zero so the line can be posted.
        for (const char* f : {"Price", "Total", "ProductAmount", "DiscountAmt", "Received", "BackOrder"})
            dt.setValue(u(f), 0);
        dt.post();
        {
            data::Transaction t(db);
            dt.applyUpdates();
            t.commit();
        }
        dt.close();
        // Reopening reads the line back through the select, which joins in the product code and
        // unit name.
        dt.open();
        ASSERT_EQ(dt.recordCount(), 1);
        EXPECT_EQ(dt.field(u("ProductCode")).asString(), u("P100"));
        EXPECT_EQ(dt.field(u("UnitName")).asString(), u("ชิ้น"));
        EXPECT_EQ(dt.field(u("Discount")).asString(), u("10%"));
        hd.close();
        hd.open();
        EXPECT_DOUBLE_EQ(hd.field(u("Total")).asFloat(), 321.5);
        // Only the local header select returns the porqno column.
        EXPECT_EQ(hd.hasField(u("porqno")), !foreign);
    }
}

} // namespace
} // namespace zelt::test
