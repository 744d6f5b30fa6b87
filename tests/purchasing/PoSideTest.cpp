// The order form's side dialogs on a company's orders and receipts: the
// order search's filters, the order-line search, the last prices and the
// purchase history.
#include "PoSideFixture.h"

#include "lookup/Fa_GetMaster.h"
#include "platform/data/DataSetModel.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/ResultGrid.h"
#include "purchasing/Fr_LastPrice.h"
#include "purchasing/Fr_SearchPoDt.h"
#include "purchasing/Fr_SearchPoNo.h"
#include "purchasing/PoSideSql.h"

#include <QComboBox>
#include <QLineEdit>

namespace zelt::test {
namespace {

using purchasing::PoSearchFilter;

// Runs the order search's statement straight against the company database, with no dialog, so each
// filter can be checked alone against the seeded orders.
class PoSide : public PoSideFixture {
protected:
    // The numbers the order search lists for the filter, in its order.
    QStringList search(const PoSearchFilter& filter) {
        // The statement comes from the filter alone; its text and its named parameters are kept
        // apart, and the loop below binds every parameter by name.
        const purchasing::PoSearchStatement st = purchasing::poSearchSql(filter);
        data::Query q(dm->DMdata);
        q.sql() = st.sql;
        for (int i = 0; i < st.params.count(); ++i)
            q.setParam(st.params.at(i).name, st.params.at(i).value);
        q.open();
        // Returns the order numbers in the order the statement sorts them, so the expected lists
        // below also check the sort: newest number first.
        return column(q, "PoNo");
    }
};

// Each case starts from a default filter and sets one field, so each expected list shows that
// field's effect alone.
TEST_F(PoSide, EachFilterOfTheOrderSearchNarrowsTheList) {
    using A = PoSearchFilter::Approval;
    using R = PoSearchFilter::Receipt;
    // The default list: PO-004 is missing because it belongs to the import vendor, and only the
    // seeing-imports case below puts it back in its place. PS-001 is of another kind, so the
    // default search never shows it.
    const QStringList all{u("PO-006"), u("PO-005"), u("PO-003"), u("PO-002"), u("PO-001")};
    // The product case expects PO-001 twice, because the search joins the lines and returns one
    // row per matching line.
    const struct {
        const char* name;
        std::function<void(PoSearchFilter&)> set;
        QStringList expected;
    } cases[] = {
        {"nothing: every order but the import vendor's", [](PoSearchFilter&) {}, all},
        {"a user who sees imports",
         [](PoSearchFilter& f) { f.seeImport = true; },
         {u("PO-006"), u("PO-005"), u("PO-004"), u("PO-003"), u("PO-002"), u("PO-001")}},
        {"the start of the number", [](PoSearchFilter& f) { f.number = u(" po-00 "); }, all},
        {"a number's middle is no start", [](PoSearchFilter& f) { f.number = u("002"); }, {}},
        {"vendor", [](PoSearchFilter& f) { f.vendorCode = u("V02"); }, {u("PO-002")}},
        {"product: once per line",
         [](PoSearchFilter& f) { f.productCode = u("P100"); },
         {u("PO-003"), u("PO-001"), u("PO-001")}},
        {"work order", [](PoSearchFilter& f) { f.workOrderNo = u("o-1"); }, {u("PO-001")}},
        {"project", [](PoSearchFilter& f) { f.project = u("PRJ"); }, {u("PO-001")}},
        {"requisition", [](PoSearchFilter& f) { f.requisition = u("R-9"); }, {u("PO-001")}},
        {"sub type", [](PoSearchFilter& f) { f.subType = u("EP"); }, {u("PO-001")}},
        {"not approved (a flag not set included)",
         [](PoSearchFilter& f) { f.approval = A::NotApproved; },
         {u("PO-006"), u("PO-005"), u("PO-003"), u("PO-001")}},
        {"approved", [](PoSearchFilter& f) { f.approval = A::Approved; }, {u("PO-002")}},
        {"not fully received",
         [](PoSearchFilter& f) { f.receipt = R::NotFullyReceived; },
         {u("PO-006"), u("PO-005"), u("PO-002"), u("PO-001")}},
        {"fully received", [](PoSearchFilter& f) { f.receipt = R::FullyReceived; }, {u("PO-003")}},
        {"open only",
         [](PoSearchFilter& f) { f.openOnly = true; },
         {u("PO-006"), u("PO-005"), u("PO-002"), u("PO-001")}},
        {"order date: that day only", [](PoSearchFilter& f) { f.poDate = QDate(2026, 3, 5); }, {u("PO-001")}},
        {"delivery date", [](PoSearchFilter& f) { f.shipDate = QDate(2026, 3, 25); }, {u("PO-003")}},
        {"another kind", [](PoSearchFilter& f) { f.orderKind = u("S"); }, {u("PS-001")}},
    };
    // The case name printed after a failed comparison tells which filter broke.
    for (const auto& c : cases) {
        PoSearchFilter filter;
        c.set(filter);
        EXPECT_EQ(search(filter), c.expected) << c.name;
    }
}

// The text closes a quoted literal and adds a clause that is always true. If it were pasted into
// the statement, every order would come back.
TEST_F(PoSide, TypedTextsAreBoundNeverWrittenIntoTheOrderSearch) {
    const QString hostile = u("x' OR '1'='1");
    const std::function<void(PoSearchFilter&, const QString&)> fields[] = {
        [](PoSearchFilter& f, const QString& t) { f.number = t; },
        [](PoSearchFilter& f, const QString& t) { f.vendorCode = t; },
        [](PoSearchFilter& f, const QString& t) { f.productCode = t; },
        [](PoSearchFilter& f, const QString& t) { f.workOrderNo = t; },
        [](PoSearchFilter& f, const QString& t) { f.project = t; },
        [](PoSearchFilter& f, const QString& t) { f.requisition = t; },
        [](PoSearchFilter& f, const QString& t) { f.subType = t; },
    };
    // For each text field, the statement text must not hold the injected comparison. The search
    // must also find nothing, since no stored value equals the whole string.
    for (const auto& set : fields) {
        PoSearchFilter filter;
        set(filter, hostile);
        EXPECT_FALSE(purchasing::poSearchSql(filter).sql.join(u("\n")).contains(u("'1'='1")));
        EXPECT_EQ(search(filter), QStringList());
    }
    // "%" and "_" are the wildcards of the suite's searches where a text is
    // looked for within a column; an exact code matches only itself.
    const struct {
        std::function<void(PoSearchFilter&, const QString&)> set;
        const char* text;
        QStringList expected;
    } wildcards[] = {
        {fields[0], "%-001", {u("PO-001")}},
        {fields[4], "PRJ_A", {u("PO-001")}},
        {fields[1], "V%", {}},
        {fields[2], "P_00", {}},
        {fields[4], "!", {}},
    };
    for (const auto& w : wildcards) {
        PoSearchFilter filter;
        w.set(filter, u(w.text));
        EXPECT_EQ(search(filter), w.expected) << w.text;
    }
}

// The dialog's boxes feed the same search. Here a number prefix, product P200 and the second
// choice of the clear list together leave three orders.
TEST_F(PoSide, TheOrderSearchDialogReadsItsBoxesAndRefusesACancelledOrder) {
    purchasing::TFrSearchPoNo dialog;
    showActive(dialog);
    EXPECT_EQ(dialog.GetType->count(), 0) << "no numbering row of the year names a sub type";
    dialog.Code->setText(u("PO-00"));
    dialog.FaGetProductService1->Product->enterCode(u("P200"));
    dialog.CBClear->setCurrentIndex(1);
    dialog.BtSearchClick();
    EXPECT_EQ(column(*dialog.QSearch, "PoNo"), (QStringList{u("PO-006"), u("PO-002"), u("PO-001")}));
    dialog.DgSearch->selectRecord(0);
    // Choosing the first row accepts the dialog and hands back that row's number.
    dialog.Choose();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ReturnValue, u("PO-006"));

    // Showing the dialog again clears ReturnValue too: it held PO-006 before, and the check below
    // expects it empty.
    showActive(dialog);
    // A new show empties the number, the vendor, the product and the dates;
    // the lists keep their choice.
    dialog.BtSearchClick();
    // The search runs again with the boxes emptied, so the cancelled PO-005 is listed again and
    // can be found.
    ASSERT_TRUE(dialog.QSearch->locate(u("PoNo"), u("PO-005")));
    dialog.DgSearch->selectRecord(dialog.QSearch->recNo());
    dialog.Choose();
    // Choosing a cancelled order leaves the dialog open and returns nothing.
    EXPECT_TRUE(dialog.isVisible()) << "a cancelled order cannot be chosen";
    EXPECT_TRUE(dialog.ReturnValue.isEmpty());
    // The cancelled row is marked by a red background in its first column.
    EXPECT_EQ(dialog.DSearch->data(dialog.DSearch->index(dialog.QSearch->recNo(), 0), Qt::BackgroundRole),
              QVariant(QColor(Qt::red)));
}

// The header list shows only one vendor's open orders. Each case builds a fresh dialog, so showing
// it runs the query under that case's import right.
TEST_F(PoSide, TheOrderLineSearchListsOpenOrdersAndTheirOpenLines) {
    struct Case {
        const char* name;
        int vendor;
        bool seeImport;
        QStringList orders;
    };
    const Case cases[] = {
        {"fully received, cancelled and other kinds left out", v01, false, {u("PO-001"), u("PO-006")}},
        {"an import vendor hidden", v99, false, {}},
        {"an import vendor for a user who sees imports", v99, true, {u("PO-004")}},
    };
    for (const Case& c : cases) {
        config->UserSeeImport = c.seeImport;
        purchasing::TFrSearchPoDt dialog;
        dialog.VendorId = c.vendor;
        showActive(dialog);
        EXPECT_EQ(column(*dialog.QSearchHd, "PoNo"), c.orders) << c.name;
    }
    // The right is set back so that the later part of the test sees imports hidden.
    config->UserSeeImport = false;

    purchasing::TFrSearchPoDt dialog;
    dialog.VendorId = v01;
    showActive(dialog);
    dialog.DgSearchHd->selectRecord(0);
    // PO-001 lists only its lines still to be received.
    EXPECT_EQ(column(*dialog.QSearchDt, "ProductCode"), (QStringList{u("P100"), u("P200")}))
        << "the received line is left out";
    // Selecting the second order reloads the line list for it.
    dialog.DgSearchHd->selectRecord(1);
    EXPECT_EQ(column(*dialog.QSearchDt, "ProductCode"), QStringList{u("P200")})
        << "the lines follow the order";
    dialog.QSearchDt->first();
    // Return on the header grid accepts the dialog. The chosen line stays readable afterwards,
    // with its back order of 7.
    QTest::keyClick(dialog.DgSearchHd, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.QSearchDt->field(u("BackOrder")).asFloat(), 7);

    // A vendor without open lines: OK is a Cancel.
    dialog.VendorId = v02 + 1000;
    showActive(dialog);
    dialog.done(QDialog::Accepted);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(PoSide, LastPricesAreTheTenNewestLiveReceiptsOfTheUnit) {
    purchasing::TFrLastPriceListVendor vendorPrices;
    vendorPrices.VendorId = v01;
    vendorPrices.ProductId = product;
    vendorPrices.UnitId = box;
    showActive(vendorPrices);
    QStringList newestTen;
    // This builds the numbers MR-012 down to MR-003: each day is padded to three digits, so day 3
    // gives "MR-003". That makes ten numbers, newest first.
    for (int day = 12; day >= 3; --day)
        newestTen << QStringLiteral("MR-%1").arg(day, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(column(*vendorPrices.QPrice, "MrNo"), newestTen)
        << "no cancelled receipt, no other unit, no other vendor";
    // Row 1 is MR-011, whose price is 111. Row 0, MR-012, holds 112.
    vendorPrices.DgPrice->selectRecord(1);
    vendorPrices.Choose();
    EXPECT_EQ(vendorPrices.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(vendorPrices.Price, 111);

    purchasing::TFrLastPriceAll allPrices;
    allPrices.ProductId = product;
    allPrices.UnitId = box;
    showActive(allPrices);
    const QStringList all = column(*allPrices.QPrice, "MrNo");
    EXPECT_EQ(all.size(), 10);
    // Across all vendors, MR-950 from another vendor is the newest, and the list is still cut at
    // ten.
    EXPECT_EQ(all.mid(0, 4), (QStringList{u("MR-950"), u("MR-012"), u("MR-011"), u("MR-010")}));
    EXPECT_EQ(column(*allPrices.QPrice, "Name").first(), u("สยามวาล์ว"));

    // Nothing bought in that unit: an empty list, and a double click is a
    // Cancel with no price.
    QTest::keyClick(allPrices.DgPrice, Qt::Key_Escape);
    EXPECT_EQ(allPrices.result(), QDialog::Rejected);
    // Showing the dialog again reruns the query for the new unit, in which nothing was bought.
    allPrices.UnitId = p200unit;
    showActive(allPrices);
    EXPECT_TRUE(allPrices.QPrice->isEmpty());
    // Choosing from an empty list rejects the dialog and leaves Price at 0.
    allPrices.Choose();
    EXPECT_EQ(allPrices.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(allPrices.Price, 0);
}

TEST_F(PoSide, PurchaseHistoryJoinsReceiptsAndCashPurchasesInEveryUnit) {
    // The receipt by the piece on the day of the cash purchase and of MR-003.
    seed->execute(u("UPDATE MrDt SET MrDate = :d WHERE Price = 9.5"), {{u("d"), QDate(2026, 2, 3)}});
    purchasing::TFrPurcHistory history;
    history.ProductId = product;
    history.VendorId = v01;
    showActive(history);
    const QStringList numbers = column(*history.QPrice, "docno");
    // Twelve receipts, the moved piece receipt, the cash purchase and one more receipt come to
    // fifteen rows, with the cancelled receipt among them.
    EXPECT_EQ(numbers.size(), 12 + 1 + 1 + 1) << "the cancelled receipt is history too";
    EXPECT_EQ(numbers.mid(0, 4), (QStringList{u("MR-001"), u("MR-002"), u("PC-001"), u("MR-960")}))
        << "oldest date first; on one date the higher number first";
    // Row 2, the cash purchase, is listed in its own unit, the piece.
    EXPECT_EQ(column(*history.QPrice, "unitname").at(2), u("ชิ้น"));
    // Enter is a Cancel; a double click takes the row's price.
    QTest::keyClick(history.DgPrice, Qt::Key_Return);
    EXPECT_EQ(history.result(), QDialog::Rejected);
    showActive(history);
    history.DgPrice->selectRecord(2);
    history.Choose();
    EXPECT_EQ(history.result(), QDialog::Accepted);
    // Taking row 2 returns the cash purchase's 10.25 as it is, without converting the unit.
    EXPECT_DOUBLE_EQ(history.Price, 10.25);
}

} // namespace
} // namespace zelt::test
