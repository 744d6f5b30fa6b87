// The list searches that bring their own search boxes: the keyboard they
// share, and what each lists on a company's data.

#include "ListSearchFixture.h"

#include "lookup/F_SearchMisc.h"
#include "lookup/F_SearchWareHouse.h"
#include "lookup/F_SearchWareHouseOnHand.h"
#include "lookup/Fr_SearchLotNo.h"
#include "lookup/Fr_SearchUnit.h"
#include "lookup/Fr_SearchVendor.h"
#include "platform/data/Query.h"
#include "platform/ui/ResultGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace zelt;
using test::u;

namespace {

// The fixture adds nothing to ListSearchFixture; each test seeds its own rows with add().
class ListSearch : public test::ListSearchFixture {};

// ------------------------------------------------------------- the keyboard

TEST_F(ListSearch, EnterSearchesOrChoosesEscapeAndNothingFoundLeaveTheResultsAlone) {
    add("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('PAYTERM', 'CASH', 'เงินสด')");
    add("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('PAYTERM', 'CR60', 'เครดิต 60 วัน')");
    add("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('PAYTERM', 'CR30', 'เครดิต 30 วัน')");
    // A CITY row with a matching code and description never appears, because every dialog below
    // asks for group PAYTERM only.
    add("INSERT INTO Misc (GroupCode, Code, Description) VALUES ('CITY', 'CR', 'เครดิต')");

    using Act = std::function<void(lookup::TF_SearchMisc&)>;
    // The helper sets focus first so that the Return lands in the code box. When rows are found,
    // that Return runs the search and moves the focus to the list, as the first case asserts.
    const auto search = [](lookup::TF_SearchMisc& d, const QString& text) {
        d.Code->setFocus();
        d.Code->setText(text);
        QTest::keyClick(d.Code, Qt::Key_Return);
    };
    struct Case {
        const char* name;
        Act act;
        // chosen is the expected result: Accepted when true, Rejected otherwise. code and
        // description are the Chosen values expected afterwards.
        bool chosen;
        const char* code;
        const char* description;
    };
    const Case cases[] = {
        {"Enter in the list chooses the current row",
         [&](auto& d) {
             // Searching for this text finds CR30 and CR60 by description. Down then moves from
             // the first row to the second, so CR60 is chosen.
             search(d, u("เครดิต"));
             ASSERT_EQ(d.focusWidget(), d.DgSearch); // rows found: the list has the focus
             QTest::keyClick(d.DgSearch, Qt::Key_Down);
             QTest::keyClick(d.DgSearch, Qt::Key_Return);
         },
         true, "CR60", "เครดิต 60 วัน"},
        {"a double click chooses",
         [&](auto& d) {
             // No search runs before this, so the rows are the three listed at show time, and row
             // 1 is CR30.
             const QRect row = d.DgSearch->visualRect(d.DSearch->index(1, 0));
             QTest::mouseDClick(d.DgSearch->viewport(), Qt::LeftButton, {}, row.center());
         },
         true, "CR30", "เครดิต 30 วัน"},
        {"Down in the text box moves into the list",
         [&](auto& d) {
             // Pressing Down without a search enters the list at its first row, which is CASH.
             d.Code->setFocus();
             QTest::keyClick(d.Code, Qt::Key_Down);
             ASSERT_EQ(d.focusWidget(), d.DgSearch);
             QTest::keyClick(d.DgSearch, Qt::Key_Return);
         },
         true, "CASH", "เงินสด"},
        {"Escape cancels",
         [&](auto& d) {
             // The lower-case "cr" still finds rows. Escape in the list rejects, leaving the
             // preset Chosen values alone.
             search(d, u("cr"));
             QTest::keyClick(d.DgSearch, Qt::Key_Escape);
         },
         false, "BEFORE", "before"},
        {"nothing found: the focus stays in the box and OK chooses nothing",
         [&](auto& d) {
             // With no rows found, the dialog stays open and OK closes it as Rejected, without
             // choosing.
             search(d, u("zz"));
             EXPECT_EQ(d.Code->text(), u("zz")); // the Enter went no further
             EXPECT_EQ(d.focusWidget(), d.Code);
             EXPECT_TRUE(d.isVisible());
             d.BtOk->click();
         },
         false, "BEFORE", "before"},
        {"Cancel", [&](auto& d) { d.BtCancel->click(); }, false, "BEFORE", "before"},
    };
    // Each case presets the Chosen values to BEFORE. A case that chooses nothing can then be told
    // apart from one that clears them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lookup::TF_SearchMisc dialog;
        dialog.GroupCode = u("PAYTERM");
        dialog.ChosenCode = u("BEFORE");
        dialog.ChosenDescription = u("before");
        showActive(dialog);
        // Showing the dialog searches with an empty box: the three PAYTERM rows, in code order,
        // with the code in column 1.
        EXPECT_EQ(column(dialog, 1), (QStringList{u("CASH"), u("CR30"), u("CR60")})); // searched when shown
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.chosen ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.ChosenCode, u(c.code));
        EXPECT_EQ(dialog.ChosenDescription, u(c.description));
        // Every way of closing, whether choosing or cancelling, must leave the query inactive.
        EXPECT_FALSE(dialog.QSearch->isActive()); // the result set is closed with the dialog
    }
}

TEST_F(ListSearch, UsersWhoseLanguageIsNotThaiReadEnglish) {
    // The flag is set before the dialog is built and shown, and the button labels below follow it.
    config->ThaiLanguage = false;
    lookup::TF_SearchWareHouse warehouses;
    showActive(warehouses);
    EXPECT_EQ(warehouses.BtSearch->text(), u("Search"));
    EXPECT_EQ(warehouses.BtOk->text(), u("Choose"));
    EXPECT_EQ(warehouses.BtCancel->text(), u("Cancel"));
    // The button texts switch to English but the window title does not.
    EXPECT_EQ(warehouses.windowTitle(), u("ค้นหาตำแหน่งเก็บ")); // the caption stays
    EXPECT_EQ(warehouses.DSearch->headerData(1, Qt::Horizontal).toString(), u("WareHouse Description"));
    // The first dialog is closed before the second one is shown.
    warehouses.reject();

    lookup::TFrSearchUnit units;
    showActive(units);
    EXPECT_EQ(units.windowTitle(), u("Search Product Unit"));
    EXPECT_EQ(units.DSearch->headerData(1, Qt::Horizontal).toString(), u("Pack Qnty"));
}

// ------------------------------------------------------------------ masters

TEST_F(ListSearch, WarehousesByStateKindRightsAndText) {
    add("INSERT INTO Warehouse (Code, Name, islocation, Blocked) VALUES ('W01', 'คลังใหญ่', 'N', 'N')");
    add("INSERT INTO Warehouse (Code, Name, islocation, Blocked) VALUES ('W02', 'Rack A', 'Y', 'N')");
    add("INSERT INTO Warehouse (Code, Name, islocation, Blocked) VALUES ('W03', 'Old store', 'N', 'Y')");
    add("INSERT INTO Warehouse (Code, Name, islocation, Blocked) VALUES ('W04', 'Store front', NULL, NULL)");
    // R05's name contains "W0", so the code-or-name search for "w0" still finds it even though its
    // code does not begin with W.
    add("INSERT INTO Warehouse (Code, Name, islocation, Blocked) VALUES ('R05', 'Rack W0', 'Y', NULL)");
    // User 7 is granted W01, W03 and R05. W03 is blocked, so only R05 and W01 pass when rights and
    // ActiveOnly apply together.
    add("INSERT INTO UserWarehouse (UserName, Warehouse) SELECT 7, Id FROM Warehouse WHERE Code IN ('W01', "
        "'W03', 'R05')");
    config->UserId = 7;

    struct Case {
        bool activeOnly;
        int locationMode;
        const char* text;
        bool userWarehouses;
        QStringList codes;
    };
    // Mode 0 lists every kind, 1 lists non-locations and 2 lists locations. The last two cases
    // show that rights restrict the list only together with ActiveOnly.
    const Case cases[] = {
        {false, 0, "", false, {u("R05"), u("W01"), u("W02"), u("W03"), u("W04")}},
        {false, 0, "w0", false, {u("R05"), u("W01"), u("W02"), u("W03"), u("W04")}}, // code or name
        {false, 0, "store", false, {u("W03"), u("W04")}},
        {false, 0, "ใหญ่", false, {u("W01")}},
        {true, 0, "", false, {u("R05"), u("W01"), u("W02"), u("W04")}}, // null Blocked is not blocked
        {false, 1, "", false, {u("W01"), u("W03"), u("W04")}},          // null IsLocation is no location
        {false, 2, "", false, {u("R05"), u("W02")}},
        {true, 1, "", false, {u("W01"), u("W04")}},
        {true, 0, "", true, {u("R05"), u("W01")}},                                // granted and active
        {false, 0, "", true, {u("R05"), u("W01"), u("W02"), u("W03"), u("W04")}}, // rights with ActiveOnly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.activeOnly << " " << c.locationMode << " '" << c.text << "' " << c.userWarehouses);
        // The flag lives in Config. ReopenConfig reloads it, so each dialog sees the value of its
        // own case.
        seed->execute(u("UPDATE Config SET CheckUserWarehouseFlag = :F"),
                      {{u("F"), c.userWarehouses ? u("Y") : u("N")}});
        dm->ReopenConfig();
        lookup::TF_SearchWareHouse dialog;
        dialog.ActiveOnly = c.activeOnly;
        dialog.LocationMode = c.locationMode;
        showActive(dialog);
        dialog.Code->setText(u(c.text));
        // Return in the code box runs the search with the case's text.
        QTest::keyClick(dialog.Code, Qt::Key_Return);
        EXPECT_EQ(column(dialog, 0), c.codes);
    }
}

TEST_F(ListSearch, UnitsOfTheRolesAskedOnly) {
    // The helper inserts one unit of product 1, with its fraction and the four role flags Y or N.
    const auto unit = [this](const char* name, int fraction, const char* sale, const char* purc,
                             const char* stock, const char* small) {
        add("INSERT INTO ProductUnits (Product, UnitName, Fraction, SaleFlag, PurcFlag, StockUnitFlag, "
            "SmallUnitFlag) VALUES (1, :N, :F, :S, :P, :K, :M)",
            {{u("N"), u(name)},
             {u("F"), fraction},
             {u("S"), u(sale)},
             {u("P"), u(purc)},
             {u("K"), u(stock)},
             {u("M"), u(small)}});
    };
    unit("ชิ้น", 1, "Y", "N", "N", "Y");
    unit("กล่อง", 12, "Y", "Y", "N", "N");
    unit("แพ็ค", 6, "N", "N", "Y", "N"); // a stock unit only
    unit("ลัง", 144, "N", "Y", "N", "N");
    // This product 2 unit has PurcFlag Y but never appears, because every dialog asks for product
    // 1.
    add("INSERT INTO ProductUnits (Product, UnitName, Fraction, PurcFlag) VALUES (2, 'ถุง', 1, 'Y')");

    struct Case {
        bool purc, sale, stock, small;
        QStringList units;
    };
    // The roles asked add up. Purchase alone gives 12 and 144, and adding small brings in the unit
    // of fraction 1. The list is ordered by fraction, so it reads 1, 12, 144. Asking for no role
    // lists nothing.
    const Case cases[] = {
        {true, false, false, false, {u("กล่อง"), u("ลัง")}},
        {false, true, false, false, {u("ชิ้น"), u("กล่อง")}},
        {false, false, true, false, {u("แพ็ค")}},
        {true, false, false, true, {u("ชิ้น"), u("กล่อง"), u("ลัง")}},
        {false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units.join(u(",")).toStdString());
        lookup::TFrSearchUnit dialog;
        dialog.ProductId = 1;
        dialog.ForPurc = c.purc;
        dialog.ForSale = c.sale;
        dialog.ForStock = c.stock;
        dialog.ForSmall = c.small;
        showActive(dialog);
        EXPECT_EQ(column(dialog, 0), c.units); // loaded when shown, smallest first
        // When the list is empty there is no row to choose.
        if (c.units.isEmpty())
            continue;
        // Return in the list chooses the current row, which is the first and smallest unit.
        QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
        EXPECT_EQ(dialog.ChosenUnitName, c.units.first());
    }
}

TEST_F(ListSearch, LotsByExpiryKeepEveryLotThatNeverExpires) {
    const auto lot = [this](const char* code, const QVariant& expiry, const QVariant& hasExpired) {
        add("INSERT INTO LotNo (Code, Description, ExpiredDate, HasExpired) VALUES (:C, :D, :E, :H)",
            {{u("C"), u(code)}, {u("D"), u("ล็อต ") + u(code)}, {u("E"), expiry}, {u("H"), hasExpired}});
    };
    const QDate day(2026, 3, 10);
    // A null QVariant of date type binds SQL NULL for the expiry date.
    const QVariant noDate(QMetaType(QMetaType::QDate));
    lot("L-BEFORE", day.addDays(-1), u("Y"));
    lot("L-ON", day, u("Y"));
    lot("L-AFTER", day.addDays(1), u("Y"));
    lot("L-NEVER", QDate(2026, 12, 31), u("N")); // its date does not count
    // No flag: it expires on its date, as the lot check of a line has it.
    lot("L-NOFLAG", day.addDays(30), QVariant(QMetaType(QMetaType::QString)));
    lot("N-NEVER", noDate, u("N"));

    struct Case {
        const char* condition;
        QStringList codes;
    };
    // With day D: "<=" keeps D−1 and D, "=" keeps D only, and ">=" keeps D, D+1 and the no-flag
    // lot at D+30. Lots flagged N appear in every case, whatever their date.
    const Case cases[] = {
        {"<=", {u("L-BEFORE"), u("L-NEVER"), u("L-ON"), u("N-NEVER")}},
        {"=", {u("L-NEVER"), u("L-ON"), u("N-NEVER")}},
        {">=", {u("L-AFTER"), u("L-NEVER"), u("L-NOFLAG"), u("L-ON"), u("N-NEVER")}},
        {"-", {u("L-AFTER"), u("L-BEFORE"), u("L-NEVER"), u("L-NOFLAG"), u("L-ON"), u("N-NEVER")}},
    };
    lookup::TFrSearchLotNo dialog;
    showActive(dialog);
    // "-" is the condition when the dialog is shown, and it means no date, so the date box is
    // disabled.
    EXPECT_FALSE(dialog.ExpDate->isEnabled()); // "-" when shown
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        dialog.DateCondition->setCurrentText(u(c.condition));
        EXPECT_EQ(dialog.ExpDate->isEnabled(), u(c.condition) != u("-"));
        // The date is set on every pass because the condition just chosen may have enabled the
        // box.
        dialog.ExpDate->setDate(day);
        dialog.Code->setFocus();
        QTest::keyClick(dialog.Code, Qt::Key_Return);
        EXPECT_EQ(column(dialog, 0), c.codes);
    }
    // The expiry-date title orders the next search by it.
    dialog.DateCondition->setCurrentText(u("<="));
    // Clicking the expiry title, column 2, sets the order of the next search, which is sorted by
    // expiry.
    emit dialog.DgSearch->titleClicked(2);
    dialog.Code->setText(u("L-"));
    dialog.BtSearchClick();
    // The text "L-" drops N-NEVER. L-NEVER comes last because its date is the latest of the three.
    EXPECT_EQ(column(dialog, 0), (QStringList{u("L-BEFORE"), u("L-ON"), u("L-NEVER")}));
    // The first row shows the day before D, in day/month/year form.
    EXPECT_EQ(column(dialog, 2).first(), u("09/03/2026"));
    QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
    EXPECT_EQ(dialog.ChosenCode, u("L-BEFORE"));
    // A positive ChosenId shows that choosing read the row's id as well as its code.
    EXPECT_GT(dialog.ChosenId, 0);
}

TEST_F(ListSearch, OnHandListsTheProductsWarehousesWithStock) {
    add("INSERT INTO Warehouse (Code, Name, islocation) VALUES ('W01', 'Main', 'N')");
    add("INSERT INTO Warehouse (Code, Name, islocation) VALUES ('W02', 'Empty', NULL)");
    add("INSERT INTO Warehouse (Code, Name, islocation) VALUES ('R01', 'Rack', 'Y')");
    // W01 and R01 hold 40 of product 5, and W02 holds 0.
    add("INSERT INTO ProductOnHand (Product, Warehouse, BalanceYear, Quantity) SELECT 5, Id, 2026, 40 FROM "
        "Warehouse WHERE Code IN ('W01', 'R01')");
    add("INSERT INTO ProductOnHand (Product, Warehouse, BalanceYear, Quantity) SELECT 5, Id, 2026, 0 FROM "
        "Warehouse WHERE Code = 'W02'");
    struct Case {
        int kind;
        bool inStockOnly;
        QStringList codes;
    };
    // Kind 1 with stock only gives W01, and without that filter W02 joins it with its 0. Kind 2
    // gives the rack R01.
    const Case cases[] = {{1, true, {u("W01")}}, {1, false, {u("W01"), u("W02")}}, {2, true, {u("R01")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.join(u(",")).toStdString());
        lookup::TF_SearchWareHouseOnHand dialog;
        dialog.ProductId = 5;
        dialog.LocationKind = c.kind;
        showActive(dialog);
        // The stock-only box is checked when the dialog is shown.
        EXPECT_TRUE(dialog.CbOnHand->isChecked());
        if (!c.inStockOnly) {
            dialog.CbOnHand->setChecked(false);
            // Unchecking the box does not search by itself, so the search is run again.
            dialog.BtSearchClick();
        }
        EXPECT_EQ(column(dialog, 0), c.codes);
        // The first row holds 40 in every case: W01 sorts before W02, and R01 is alone.
        EXPECT_EQ(dialog.DSearch->index(0, 1).data().toDouble(), 40);
    }
    lookup::TF_SearchWareHouseOnHand none;
    none.ProductId = 6;
    showActive(none);
    EXPECT_EQ(none.DSearch->rowCount(), 0);
    // Product 6 has no rows at all, so the list is empty and the focus goes to Cancel.
    EXPECT_EQ(none.focusWidget(), none.BtCancel);
}

// ------------------------------------------------------------------ vendors

TEST_F(ListSearch, VendorsBlockedOrForImportAreListedOnlyWhenAllowed) {
    const auto vendor = [this](const char* code, const QVariant& blocked, const QVariant& import) {
        add("INSERT INTO Vendor (Code, Name, Blocked, VendorImport) VALUES (:C, :N, :B, :I)",
            {{u("C"), u(code)}, {u("N"), u("ผู้ขาย ") + u(code)}, {u("B"), blocked}, {u("I"), import}});
    };
    // This binds NULL for Blocked and VendorImport.
    const QVariant null(QMetaType(QMetaType::QString));
    vendor("V1", u("N"), u("N"));
    vendor("V2-BLOCKED", u("Y"), u("N"));
    vendor("V3-NULLS", null, null);
    vendor("V4-IMPORT", u("N"), u("Y"));
    vendor("V5-BOTH", u("Y"), u("Y"));

    struct Case {
        bool showBlocked;
        bool seeImport;
        QStringList codes;
    };
    // NULL counts as N in both fields. Blocked vendors need ShowBlocked and import vendors need
    // UserSeeImport, so V5 needs both.
    const Case cases[] = {
        {false, false, {u("V1"), u("V3-NULLS")}},
        {true, false, {u("V1"), u("V2-BLOCKED"), u("V3-NULLS")}},
        {false, true, {u("V1"), u("V3-NULLS"), u("V4-IMPORT")}},
        {true, true, {u("V1"), u("V2-BLOCKED"), u("V3-NULLS"), u("V4-IMPORT"), u("V5-BOTH")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showBlocked << " " << c.seeImport);
        config->UserSeeImport = c.seeImport;
        lookup::TFrSearchVendor dialog;
        dialog.ShowBlocked = c.showBlocked;
        showActive(dialog);
        // Return with an empty code box lists every vendor the flags allow.
        QTest::keyClick(dialog.Code, Qt::Key_Return);
        EXPECT_EQ(column(dialog, 0), c.codes);
    }
}

TEST_F(ListSearch, VendorSearchSortsRemembersTheNameAndKeepsRvkImportStaffToZ) {
    add("INSERT INTO Vendor (Code, Name) VALUES ('A01', 'Zeta Trading')");
    add("INSERT INTO Vendor (Code, Name) VALUES ('Z01', 'Alpha Import')");
    const int z02 = insertId(u("INSERT INTO Vendor (Code, Name) VALUES ('Z02', 'Beta Import')"));
    // Z02 has two contacts. Column 6 shows the first one inserted.
    add("INSERT INTO vendorcontact (Vendor, Name) VALUES (:V, 'คุณสมชาย')", {{u("V"), z02}});
    add("INSERT INTO vendorcontact (Vendor, Name) VALUES (:V, 'Anna')", {{u("V"), z02}});
    // With ShowLastSearch set, the name searched is remembered in dm->LastVendorName.
    seed->execute(u("UPDATE Config SET ShowLastSearch = 'Y'"));
    dm->ReopenConfig();

    lookup::TFrSearchVendor dialog;
    showActive(dialog);
    QTest::keyClick(dialog.Code, Qt::Key_Return);
    EXPECT_EQ(column(dialog, 0), (QStringList{u("A01"), u("Z01"), u("Z02")}));
    // Title 1 orders by name, so Alpha (Z01), Beta (Z02) and Zeta (A01) replace the default code
    // order.
    emit dialog.DgSearch->titleClicked(1);
    EXPECT_EQ(column(dialog, 0), (QStringList{u("Z01"), u("Z02"), u("A01")}));
    EXPECT_EQ(column(dialog, 6), (QStringList{QString(), u("คุณสมชาย"), QString()})); // the first contact
    dialog.Name->setText(u("import"));
    QTest::keyClick(dialog.Name, Qt::Key_Return);
    EXPECT_EQ(dm->LastVendorName, u("import"));
    dialog.reject();

    // Shown again, the last name is back; for the import staff of RVK only
    // the Z vendors.
    struct Case {
        const char* database;
        const char* user;
        bool zOnly;
    };
    // The database name is compared after trimming and regardless of case, as " rvk " shows.
    // Whether a user is kept to Z vendors depends on the user code.
    const Case cases[] = {{"RVK", "IMP01", true},
                          {" rvk ", "fpo-somchai", true},
                          {"RVK", "ACC01", false},
                          {"DEMO", "IMP01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.database << " " << c.user);
        EXPECT_EQ(lookup::keepsToZVendors(u(c.database), u(c.user)), c.zOnly);
    }
    dm->DatabaseName = u("RVK");
    config->UserCode = u("IMP01");
    // The same dialog is shown again. It brings back the remembered name, fixes the code box to
    // "Z" and disables it.
    showActive(dialog);
    EXPECT_EQ(dialog.Name->text(), u("import"));
    EXPECT_EQ(dialog.Code->text(), u("Z"));
    EXPECT_FALSE(dialog.Code->isEnabled());
    dialog.Name->clear();
    // With the name cleared, the fixed "Z" code still limits the list to Z01 and Z02. Down and
    // Return then choose Z02.
    QTest::keyClick(dialog.Name, Qt::Key_Return);
    EXPECT_EQ(column(dialog, 0), (QStringList{u("Z01"), u("Z02")}));
    QTest::keyClick(dialog.DgSearch, Qt::Key_Down);
    QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
    EXPECT_EQ(dialog.ChosenCode, u("Z02"));
}

} // namespace
