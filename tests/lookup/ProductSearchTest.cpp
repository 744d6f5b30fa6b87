// The product search on a small company: what each search layout lists,
// the product-type modes, rows chosen together, texts that must stay
// values, sizes that are not numbers, the picture panel and the work
// orders of a product.

#include "SearchFixture.h"

#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_SelectAttr.h"
#include "lookup/Fr_PreviewDetailMfg.h"
#include "lookup/Fr_SearchProductService.h"
#include "lookup/ProductSearchSql.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <functional>
#include <map>

// Readable failure output for the Qt types the checks compare.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace zelt;
using lookup::TFrSearchProductService;
using test::u;

namespace {

// Fixture for one small company, built fresh for each test. It keeps each product's id and its
// piece unit's id by code, and the ids of the SPARE type and the bearings group, so tests can bind
// them or compare against them.
class ProductSearch : public test::SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // Two decimals for on-hand amounts is why quantities show as "7.50" and "0.00". The finds
        // table further down expects method 1 to match anywhere in the name and method 0 only at
        // its start.
        seed->execute(u("UPDATE Config SET OnhandDecimal = 2, SearchProductMethod = 1"));
        // Returns the new Misc row's id, so a type or group can later be compared with what the
        // dialog stored, as with spare and MData's PType.
        const auto misc = [this](const char* group, const char* code, const char* description) {
            return insertId(u("INSERT INTO Misc (GroupCode, Code, Description) VALUES (:G, :C, :D)"),
                            {{u("G"), u(group)}, {u("C"), u(code)}, {u("D"), u(description)}});
        };
        spare = misc("PTYPE", "SPARE", "อะไหล่");
        misc("PTYPE", "TOOL", "เครื่องมือ");
        bearings = misc("PGROUP", "BRG", "ตลับลูกปืน");
        const int material = misc("INFO", "MAT", "วัสดุ");
        const int model = misc("INFO", "MODEL", "รุ่น");
        // The two INFO ids go into WorkId as Material and Model. Layout 3 expects P001's remark to
        // be the material memo, then " - ", then the model memo.
        seed->execute(u("INSERT INTO WorkId (Material, Model) VALUES (:A, :B)"),
                      {{u("A"), material}, {u("B"), model}});

        // The flags and the width are QVariant so a row can leave them null. P006 leaves both
        // flags unset, and most products have no width.
        struct Product {
            const char* code;
            const char* name;
            const char* type;
            QVariant master;
            QVariant blocked;
            QVariant sizeW;
        };
        // P001 to P006 make up kAll. M001 is a master code and B001 is blocked, so neither appears
        // in an ordinary search. The names carry a quote, a percent sign, an underscore and a
        // backslash for the text tests.
        const Product products[] = {
            {"P001", "ตลับลูกปืน 6201", "P", u("N"), u("N"), 10.5},
            {"P002", "โต๊ะไม้ O'Brien", "F", u("N"), u("N"), 10},
            {"P003", "ค่าบริการติดตั้ง", "S", u("N"), u("N"), {}},
            {"P004", "ค่าขนส่ง 50%", "M", u("N"), u("N"), {}},
            {"P005", "วัตถุดิบ a_b", "R", u("N"), u("N"), {}},
            {"P006", "ตลับลูกปืน C:\\PART", "P", QVariant(), QVariant(), {}}, // flags not set
            {"M001", "รหัสหลัก ตลับลูกปืน", "P", u("Y"), u("N"), 10.5},         // a master code
            {"B001", "ตลับลูกปืน ระงับ", "P", u("N"), u("Y"), {}},             // blocked
        };
        for (const Product& p : products) {
            const int id =
                insertId(u("INSERT INTO Product (Code, ThaiName, ProductType, MasterCode, Blocked, Size_W) "
                           "VALUES (:C, :N, :T, :M, :B, :W)"),
                         {{u("C"), u(p.code)},
                          {u("N"), u(p.name)},
                          {u("T"), u(p.type)},
                          {u("M"), p.master},
                          {u("B"), p.blocked},
                          {u("W"), p.sizeW}});
            ids[p.code] = id;
            // Every product gets one piece unit with fraction 1 and SmallUnitFlag 'Y'. Its id is
            // kept in pieces for the price, stock and work-order rows below.
            pieces[p.code] =
                insertId(u("INSERT INTO ProductUnits (Product, UnitName, Fraction, SmallUnitFlag) "
                           "VALUES (:P, :U, 1, 'Y')"),
                         {{u("P"), id}, {u("U"), u("ชิ้น")}});
        }
        const int p001 = ids["P001"];
        // Only P001 gets a remark, a second technical name, the SPARE type, the bearings group,
        // length 20 and a picture. The picture name starts with a backslash, which pictureFile
        // must join to the path with one separator.
        seed->execute(u("UPDATE Product SET Remark = :R, TechNicName2 = '6201ZZ', PType = :T, PGroup = :G, "
                        "Size_L = 20, Picture1 = :F WHERE Id = :P"),
                      {{u("R"), u("ลูกปืนเม็ดกลม")},
                       {u("T"), spare},
                       {u("G"), bearings},
                       {u("F"), u("\\p001.png")},
                       {u("P"), p001}});
        // P002 names a file that is never created.
        seed->execute(u("UPDATE Product SET Picture1 = 'missing.png' WHERE Code = 'P002'"));
        // PicturePanelShowsTheRowsPicture later writes non-image bytes under this name, so the
        // file exists but cannot be read as a picture.
        seed->execute(u("UPDATE Product SET Picture1 = 'broken.png' WHERE Code = 'P005'"));
        // A second unit of P001, 12 pieces to the box, without SmallUnitFlag. The layouts that
        // list by unit show P001 twice because of it.
        const int box = insertId(u("INSERT INTO ProductUnits (Product, UnitName, UnitDesc, Fraction) "
                                   "VALUES (:P, :U, :D, 12)"),
                                 {{u("P"), p001}, {u("U"), u("กล่อง")}, {u("D"), u("กล่อง 12 ชิ้น")}});
        // Only the piece has a price row, of type 19. Layout 4 shows 1,234.50 for the piece and
        // 0.00 for the box.
        seed->execute(u("INSERT INTO ProductPrice (Product, ProductUnits, PriceType, Price) "
                        "VALUES (:P, :U, 19, 1234.5)"),
                      {{u("P"), p001}, {u("U"), pieces["P001"]}});
        // The expected on-hand of 7.50 is 5 + 2.5 from the two 2026 rows. The 100 of 2025 is never
        // part of any expected value.
        for (const auto& [year, qty] : {std::pair{2026, 5.0}, std::pair{2026, 2.5}, std::pair{2025, 100.0}})
            seed->execute(
                u("INSERT INTO ProductOnHand (Product, ProductUnits, Warehouse, BalanceYear, Quantity) "
                  "VALUES (:P, :U, 1, :Y, :Q)"),
                {{u("P"), p001}, {u("U"), pieces["P001"]}, {u("Y"), year}, {u("Q"), qty}});
        // Attributes of groups 3 and 5, the material and the model.
        for (const auto& [group, code] : {std::pair{3, "SE-ED"}, std::pair{5, "TECH"}}) {
            // One attribute code in group 3 and one in group 5, both linked to P001. Layout 4
            // shows them as Field01 and Field02 on both unit rows.
            const int attr = insertId(u("INSERT INTO ProdAttrCode (ProdAttrGroup, Code) VALUES (:G, :C)"),
                                      {{u("G"), group}, {u("C"), u(code)}});
            seed->execute(
                u("INSERT INTO productattr (product, prodattrgroup, prodattrcode) VALUES (:P, :G, :A)"),
                {{u("P"), p001}, {u("G"), group}, {u("A"), attr}});
        }
        // One memo each for the material and the model kinds; layout 3 builds its remark from
        // these two.
        for (const auto& [kind, text] : {std::pair{material, "เหล็ก"}, std::pair{model, "รุ่น A"}})
            seed->execute(u("INSERT INTO ProductInFo (Product, Misc, MemoDesc) VALUES (:P, :M, :T)"),
                          {{u("P"), p001}, {u("M"), kind}, {u("T"), u(text)}});

        // P001: 10 ordered, 3 billed ahead; 2 boxes on order, one received.
        const int customer = insertId(u("INSERT INTO Customer (Code, Name, Salesman) VALUES ('C01', :N, 1)"),
                                      {{u("N"), u("บริษัท ข้อต่อไทย จำกัด")}});
        const int so = insertId(u("INSERT INTO SoHd (SoNo, Customer, Salesman) VALUES ('SO-1', :C, 1)"),
                                {{u("C"), customer}});
        const int soLine =
            insertId(u("INSERT INTO SoDt (SoHd, Product, Quantity, Fraction) VALUES (:S, :P, 10, 1)"),
                     {{u("S"), so}, {u("P"), p001}});
        const int bill =
            insertId(u("INSERT INTO IvHd (IvType, IvNo, Customer, Salesman) VALUES ('B', 'IV-1', :C, 1)"),
                     {{u("C"), customer}});
        // The bill line is tied to the order line through SoDt. The expected backorder is 10
        // ordered − 3 billed = 7, shown as "7.00 ชิ้น".
        seed->execute(
            u("INSERT INTO IvDt (IvHd, Product, Quantity, Fraction, SoDt) VALUES (:I, :P, 3, 1, :S)"),
            {{u("I"), bill}, {u("P"), p001}, {u("S"), soLine}});
        const int po = insertId(u("INSERT INTO PoHd (PoType, PoNo, Vendor) VALUES ('F', 'PO-1', 1)"));
        // 2 boxes at fraction 12 makes 24 pieces on order.
        const int poLine = insertId(
            u("INSERT INTO PoDt (PoHd, Product, Quantity, Fraction, Price) VALUES (:H, :P, 2, 12, 0)"),
            {{u("H"), po}, {u("P"), p001}});
        const int mr = insertId(u("INSERT INTO MrHd (MrType, MrNo, Vendor) VALUES ('1', 'MR-1', 1)"));
        // One box received against the PO line is 12 pieces. 24 − 12 leaves the 12.00 that layout
        // 9 shows as BackSendOrder.
        seed->execute(u("INSERT INTO MrDt (MrHd, Product, Quantity, Fraction, Price, PoDt) VALUES (:H, :P, "
                        "1, 12, 0, :L)"),
                      {{u("H"), mr}, {u("P"), p001}, {u("L"), poLine}});
        // P002 is made to order: 5 ordered, 2 finished.
        const int wo =
            insertId(u("INSERT INTO WorkOrderHd (WorkOrderNo, WorkDate, Customer, SoHd, FinishedGoods, "
                       "ProductUnits, Quantity) VALUES ('WO-1', :D, :C, :S, :P, :U, 5)"),
                     {{u("D"), QDate(2026, 3, 1)},
                      {u("C"), customer},
                      {u("S"), so},
                      {u("P"), ids["P002"]},
                      {u("U"), pieces["P002"]}});
        // 2 of the 5 on the work order are finished. Layout 6 expects WorkOrderOH 3.00 for P002,
        // and the popup sums expect 5, 2 and 3.
        seed->execute(
            u("INSERT INTO MFGFinishDt (WorkOrderHd, Product, Quantity, Fraction) VALUES (:W, :P, 2, 1)"),
            {{u("W"), wo}, {u("P"), ids["P002"]}});
        // The box's id is never read; only the row has to exist.
        Q_UNUSED(box);
    }

    // ReopenConfig makes a dialog built after this call read the new SearchProductNo; EachLayout
    // checks that through SearchLayout().
    void setLayout(int layout) {
        seed->execute(u("UPDATE Config SET SearchProductNo = :N"), {{u("N"), layout}});
        dm->ReopenConfig();
    }

    // Presses Return in the name box rather than calling BtSearchClick, so the search also goes
    // through the dialog's key handling. An omitted code clears the code box.
    static void search(TFrSearchProductService& dialog, const QString& name, const QString& code = {}) {
        dialog.ProductName->setText(name);
        dialog.Code->setText(code);
        dialog.ProductName->setFocus();
        QTest::keyClick(dialog.ProductName, Qt::Key_Return);
    }

    // Gives an empty list when the query is not open. Tests that must tell "ran and found nothing"
    // from "never ran" also check isActive.
    static QStringList listed(TFrSearchProductService& dialog) {
        QStringList out;
        const int f = dialog.QSearch->fieldIndex(u("Code"));
        for (int r = 0; dialog.QSearch->isActive() && r < dialog.QSearch->recordCount(); ++r)
            out << data::variantToString(dialog.QSearch->cell(r, f));
        return out;
    }

    // The text the grid shows in a row's column of that field.
    static QString shown(TFrSearchProductService& dialog, int row, const QString& field) {
        // Fields are matched without regard to case. When no column shows the field, a marker text
        // comes back so the comparison fails with a readable reason.
        const auto& columns = dialog.DSearch->columns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
                return dialog.DSearch->index(row, c).data().toString();
        return u("(no column ") + field + u(")");
    }

    std::map<std::string, int> ids;
    std::map<std::string, int> pieces;
    int spare = 0;
    int bearings = 0;
};

// What a search with every box empty lists, in code order; the master code M001 and the blocked
// B001 are left out.
const QStringList kAll{u("P001"), u("P002"), u("P003"), u("P004"), u("P005"), u("P006")};

// Every layout runs on the engine and lists what it should, with its own
// columns; a master code and a blocked product are never listed.
TEST_F(ProductSearch, EachLayoutListsItsRowsAndColumns) {
    using Shown = std::map<const char*, const char*>; // field -> text of P001's first row
    // The p001 texts are checked in row 0. The p002 texts are checked in the row where P002
    // appears in the listed order.
    struct Case {
        int layout;
        QStringList listed;
        QStringList titles;
        Shown p001;
        Shown p002 = {};
    };
    QStringList perUnit = kAll;
    // P001 has a piece and a box, so layouts listing one row per unit show it twice at the top.
    perUnit.insert(0, u("P001")); // one row per unit
    const QStringList mfg{u("รหัส"), u("ชื่อสินค้า")};
    // Layout 6 shows P001's on-hand as 5 + 2.5 = 7.50 and its backorder as 10 − 3 = 7. Layout 9
    // shows the 24 − 12 = 12 pieces still to receive. P002 has no sales order line, so its
    // backorder is 0.
    const Case cases[] = {
        {0, kAll, {u("รหัส"), u("ชื่อสินค้า"), u("หมายเหตุ")}, {{"Remark", "ลูกปืนเม็ดกลม"}}},
        {1, perUnit, {u("รหัส"), u("ชื่อสินค้า"), u("หมายเหตุ")}, {}},
        {2, kAll, {u("รหัส"), u("ชื่อสินค้า"), u("หมายเหตุ")}, {{"Remark", "ลูกปืนเม็ดกลม"}}},
        {3, kAll, {u("รหัส"), u("ชื่อสินค้า"), u("หมายเหตุ")}, {{"Remark", "เหล็ก - รุ่น A"}}, {{"Remark", ""}}},
        {4,
         perUnit,
         {u("รหัส"), u("ชื่อสินค้า"), u("สำนักพิมพ์"), u("หมวดหมู่"), u("ราคา"), u("หน่วย"), u("คงเหลือ")},
         {},
         {{"Field01", "no"}, {"Price", "0.00"}, {"Qnty", "0.00"}, {"UnitName", "ชิ้น"}}},
        {5, kAll, {u("รหัส"), u("ชื่อสินค้า")}, {}},
        {6,
         kAll,
         mfg + QStringList{u("ชื่อเทคนิค2"), u("คงเหลือ"), u("จำนวนระหว่างผลิต"), u("จำนวนค้างส่ง")},
         {{"TechNicName2", "6201ZZ"}, {"Onhand", "7.50"}, {"Backorder", "7.00 ชิ้น"}},
         {{"WorkOrderOH", "3.00"}, {"Backorder", "0.00 ชิ้น"}}},
        {7,
         kAll,
         mfg + QStringList{u("ชื่อเทคนิค2"), u("คงเหลือ"), u("จำนวนระหว่างผลิต"), u("จองเบิกใช้"), u("จำนวนค้างส่ง")},
         {{"PreIsQty", "0.00"}, {"Backorder", "7.00 ชิ้น"}}},
        {8,
         kAll,
         mfg + QStringList{u("คงเหลือ"), u("จำนวนระหว่างผลิต"), u("จำนวนค้างส่ง"), u("จำนวนจองวัตถุดิบ"),
                           u("คงเหลือลบยอดจองวัตถุดิบ"), u("ชื่อเทคนิค2")},
         {{"OH_WKIsQty", "7.50"}, {"WKIsQty", "0.00"}}},
        {9,
         kAll,
         mfg + QStringList{u("คงเหลือ"), u("จำนวนค้างรับ"), u("จำนวนค้างส่ง"), u("หมายเหตุ")},
         {{"BackSendOrder", "12.00 ชิ้น"}, {"Backorder", "7.00 ชิ้น"}, {"ProdRemark", "ลูกปืนเม็ดกลม"}},
         {{"BackSendOrder", "0.00 ชิ้น"}, {"Backorder", "0.00 ชิ้น"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The layout must be set before the dialog is constructed, because the dialog reads it
        // when built.
        setLayout(c.layout);
        TFrSearchProductService dialog;
        showActive(dialog);
        EXPECT_EQ(dialog.SearchLayout(), c.layout);
        search(dialog, QString());
        ASSERT_EQ(listed(dialog), c.listed);
        QStringList titles;
        for (int col = 0; col < dialog.DSearch->columnCount(); ++col)
            titles << dialog.DSearch->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(titles, c.titles);
        for (const auto& [field, text] : c.p001)
            EXPECT_EQ(shown(dialog, 0, u(field)), u(text)) << field;
        // For the per-unit layouts this is 2, because P001 takes rows 0 and 1.
        const int p002 = int(c.listed.indexOf(u("P002")));
        for (const auto& [field, text] : c.p002)
            EXPECT_EQ(shown(dialog, p002, u(field)), u(text)) << field;

        // The master code is never listed, not even with blocked products.
        dialog.ShowBlocked = true;
        search(dialog, QString(), u("M"));
        EXPECT_TRUE(listed(dialog).isEmpty());
        search(dialog, QString(), u("B"));
        EXPECT_EQ(listed(dialog), QStringList{u("B001")});
    }
    // Layout 4 by unit: the piece with its price and this year's stock, the
    // box with none; both with the attributes of groups 3 and 5.
    setLayout(4);
    TFrSearchProductService dialog;
    showActive(dialog);
    search(dialog, QString(), u("P001"));
    ASSERT_EQ(dialog.QSearch->recordCount(), 2);
    // Keyed by unit name so the check does not depend on which of the two unit rows comes first.
    std::map<QString, QStringList> byUnit;
    for (int r = 0; r < 2; ++r)
        byUnit[shown(dialog, r, u("UnitName"))] = {shown(dialog, r, u("Price")), shown(dialog, r, u("Qnty")),
                                                   shown(dialog, r, u("Field01")),
                                                   shown(dialog, r, u("Field02"))};
    // The piece has price 1,234.50 and on-hand 5 + 2.5; the box has no price row and no stock.
    // Both rows carry the group 3 and group 5 codes.
    EXPECT_EQ(byUnit[u("ชิ้น")], (QStringList{u("1,234.50"), u("7.50"), u("SE-ED"), u("TECH")}));
    EXPECT_EQ(byUnit[u("กล่อง")], (QStringList{u("0.00"), u("0.00"), u("SE-ED"), u("TECH")}));
}

// The caller's mode fixes the product-type choice (services and charges
// are not goods); an empty mode leaves it to the user, whose click searches
// within the new type.
TEST_F(ProductSearch, ModeFixesTheProductType) {
    struct Case {
        const char* mode;
        int item; // checked radio item, -1 none
        bool fixed;
        QStringList listed;
    };
    // P and B both check item 0 and list types P, F and R. A lists F, M and R. An empty mode
    // checks nothing, leaves the choice enabled and lists everything.
    const Case cases[] = {
        {"P", 0, true, {u("P001"), u("P002"), u("P005"), u("P006")}},
        {"B", 0, true, {u("P001"), u("P002"), u("P005"), u("P006")}},
        {"S", 1, true, {u("P003")}},
        {"M", 2, true, {u("P004")}},
        {"R", 3, true, {u("P005")}},
        {"A", 4, true, {u("P002"), u("P004"), u("P005")}},
        {"", -1, false, kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TFrSearchProductService dialog;
        dialog.ProductTypeMode = u(c.mode);
        showActive(dialog);
        EXPECT_EQ(dialog.SelectProductTypeItems->checkedId(), c.item);
        EXPECT_EQ(dialog.SelectProductType->isEnabled(), !c.fixed);
        // The attribute panel is disabled only when the mode is M.
        EXPECT_EQ(dialog.PanelProdAttr->isEnabled(), u(c.mode) != u("M"));
        search(dialog, QString());
        EXPECT_EQ(listed(dialog), c.listed);
    }
    TFrSearchProductService dialog;
    QStringList offered;
    // Records each attributeGroupsChanged as the type plus "+" or "-" for enabled, so the order of
    // the emissions can be compared.
    QObject::connect(
        &dialog, &TFrSearchProductService::attributeGroupsChanged,
        [&offered](const QString& type, bool enabled) { offered << type + (enabled ? u("+") : u("-")); });
    showActive(dialog);
    search(dialog, QString());
    // Clicking an item sets ProductTypeMode and closes the last result instead of searching at
    // once.
    dialog.SelectProductTypeItems->button(1)->click();
    EXPECT_FALSE(dialog.QSearch->isActive()); // cleared until the next search
    EXPECT_EQ(dialog.ProductTypeMode, u("S"));
    search(dialog, QString());
    EXPECT_EQ(listed(dialog), QStringList{u("P003")});
    dialog.SelectProductTypeItems->button(2)->click();
    dialog.SelectProductTypeItems->button(4)->click();
    // The first entry, empty type and enabled, comes from opening the dialog with no mode. The
    // clicks on items 1, 2 and 4 then give S enabled, M disabled and P enabled.
    EXPECT_EQ(offered, (QStringList{u("+"), u("S+"), u("M-"), u("P+")}));
    // The caller's type filter narrows any choice.
    dialog.ProductTypeFilter = u("F, M");
    search(dialog, QString());
    EXPECT_EQ(listed(dialog), (QStringList{u("P002"), u("P004")}));
}

// Several rows chosen with the keyboard come back as their codes, in the
// order listed; one row as its code alone.
TEST_F(ProductSearch, ChosenRowsComeBackAsCodes) {
    TFrSearchProductService dialog;
    showActive(dialog);
    // A name search first, so the empty search after it must list everything again rather than
    // keep the earlier narrowing.
    search(dialog, u("ตลับลูกปืน"));
    search(dialog, QString());
    ASSERT_EQ(listed(dialog), kAll);
    EXPECT_EQ(dialog.focusWidget(), dialog.DgSearch);
    // Down to row 1, then Shift+Down twice, selects rows 1 to 3. Return accepts them in listed
    // order, and the current row, P004, becomes ReturnValue.
    QTest::keyClick(dialog.DgSearch, Qt::Key_Down);
    QTest::keyClick(dialog.DgSearch, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(dialog.DgSearch, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenCodes, (QStringList{u("P002"), u("P003"), u("P004")}));
    EXPECT_EQ(dialog.ReturnValue, u("P004"));

    // Through the product frame's hook: one code, the dialog kept.
    lookup::installProductSearch();
    // The scripted modal runs onDialog instead of a modal loop, and its return value stands for
    // the dialog's result.
    ui::ScriptedModal modal;
    TFrSearchProductService* seen = nullptr;
    modal.onDialog = [&](QDialog& d) {
        auto& search = static_cast<TFrSearchProductService&>(d);
        seen = &search;
        showActive(search);
        EXPECT_EQ(search.ProductTypeMode, u("A"));
        search.Code->setText(u("P00"));
        QTest::keyClick(search.Code, Qt::Key_Return);
        // With filter "FR" under mode A only types F and R remain, so "P00" lists P002 and P005,
        // and Ctrl+End lands on P005.
        QTest::keyClick(search.DgSearch, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(search.DgSearch, Qt::Key_Return);
        return search.result();
    };
    lookup::TFaGetProductService frame;
    frame.ProductTypeFilter = u("FR");
    EXPECT_EQ(lookup::showProductSearch(&frame, u("A"), frame.ProductTypeFilter), std::optional(u("P005")));
    EXPECT_EQ(seen->ChosenCodes, QStringList{u("P005")});
    TFrSearchProductService* first = seen;
    modal.onDialog = [&](QDialog& d) {
        seen = static_cast<TFrSearchProductService*>(&d);
        return int(QDialog::Rejected);
    };
    // A rejected search reports no code.
    EXPECT_EQ(lookup::showProductSearch(&frame, u("A"), QString()), std::nullopt);
    // The frame shows the same dialog object again on the second call.
    EXPECT_EQ(seen, first);
}

// Whatever is typed into any box stays a value: the statement runs, and
// quotes, "%", "_", backslashes and Thai find what they say. The master
// code and type filters from the caller are bound too.
TEST_F(ProductSearch, HostileTextsStayValues) {
    // Catches any message the dialog shows so the loop never stops on a message box.
    ui::ScriptedModal modal;
    const char* texts[] = {"O'Brien", "50%", "a_b", "ลูกปืน", "\\", "'; DELETE FROM Product; --", "!"};
    // Three layouts, each with a different statement.
    for (int layout : {0, 4, 9}) {
        setLayout(layout);
        TFrSearchProductService dialog;
        // Both caller filters contain quotes. If they were pasted into the SQL text instead of
        // bound, the statement would break or match every row.
        dialog.MasterCodeFilter = u("N' Or 'x'='x");
        dialog.ProductTypeFilter = u("');--");
        showActive(dialog);
        for (const char* text : texts) {
            SCOPED_TRACE(testing::Message() << layout << ": " << text);
            dialog.ProductName->setText(u(text));
            dialog.Code->setText(u(text));
            // Per the line's own comment, a type code that does not exist is refused, so the type
            // and group boxes add no filter.
            dialog.PType->enterCode(u(text)); // refused: no such type
            dialog.PGroup->enterCode(u(text));
            // A result that is open but empty shows the statement ran with every text bound as a
            // value and matched nothing.
            EXPECT_NO_THROW(dialog.BtSearchClick());
            EXPECT_TRUE(dialog.QSearch->isActive());
            EXPECT_TRUE(listed(dialog).isEmpty());
        }
    }
    // All eight seeded products are still there after the DELETE text.
    EXPECT_EQ(seed->scalar(u("SELECT COUNT(*) FROM Product")).toInt(), 8);

    setLayout(0);
    // Method 1 matches anywhere and ignores case: "o'brien" finds "O'Brien". "%" and "_" match
    // only themselves: "50%" finds only P004 and "a_b" only P005. Method 0 matches only at the
    // start, so "ลูกปืน" finds nothing while "ตลับ" finds both bearings.
    const struct {
        const char* name;
        int method;
        QStringList found;
    } finds[] = {
        {"o'brien", 1, {u("P002")}},
        {"50%", 1, {u("P004")}},
        {"a_b", 1, {u("P005")}},
        {"C:\\PART", 1, {u("P006")}},
        {"ลูกปืน", 1, {u("P001"), u("P006")}},
        {"ลูกปืน", 0, {}},
        {"ตลับ", 0, {u("P001"), u("P006")}},
    };
    TFrSearchProductService dialog;
    showActive(dialog);
    for (const auto& f : finds) {
        SCOPED_TRACE(f.name);
        dialog.SearchMethod->setCurrentIndex(f.method);
        search(dialog, u(f.name));
        EXPECT_EQ(listed(dialog), f.found);
    }
    // A type typed into its box is looked up; the search keeps to it.
    dialog.PType->enterCode(u("spare"));
    search(dialog, QString());
    EXPECT_EQ(listed(dialog), QStringList{u("P001")});
    EXPECT_EQ(dialog.MData->field(u("PType")).asInteger(), spare);
}

// A size that is not a number is refused with a message before anything
// runs; a number finds the products of that size.
TEST_F(ProductSearch, SizesMustBeNumbers) {
    ui::ScriptedModal modal;
    TFrSearchProductService dialog;
    showActive(dialog);
    for (QLineEdit* box : {dialog.Size_W, dialog.Size_L, dialog.Size_H}) {
        // "10,5" has a comma as its decimal mark, and "1e999" overflows. Each must be refused.
        for (const char* text : {"abc", "10,5", "1e999", "'"}) {
            SCOPED_TRACE(testing::Message() << box->objectName().toStdString() << " " << text);
            modal.clear();
            // Closing first means the inactive check proves the refused search never ran, not that
            // an earlier result is still open.
            dialog.QSearch->close();
            box->setText(u(text));
            search(dialog, QString());
            EXPECT_FALSE(dialog.QSearch->isActive());
            ASSERT_EQ(modal.messages().size(), 1);
            // The message must quote the refused text, and focus must return to the box that holds
            // it.
            EXPECT_TRUE(modal.lastText().contains(u(text))) << modal.lastText().toStdString();
            EXPECT_EQ(dialog.focusWidget(), box);
            // Cleared so the next box is tested alone.
            box->clear();
        }
    }
    const struct {
        const char* w;
        const char* l;
        QStringList found;
    } cases[] = {
        {"10.5", "", {u("P001")}}, {" 10 ", "", {u("P002")}}, {"10.5", "20", {u("P001")}}, {"", "21", {}}};
    for (const auto& c : cases) {
        dialog.Size_W->setText(u(c.w));
        dialog.Size_L->setText(u(c.l));
        search(dialog, QString());
        EXPECT_EQ(listed(dialog), c.found) << c.w << "|" << c.l;
    }
}

// The attribute ranges typed in the dialog's grid narrow the search, and
// Enter inside the grid stays there.
TEST_F(ProductSearch, AttributeRangesNarrowTheSearch) {
    // An attribute group of type P. ProductAttribute links each product by a code that begins with
    // the group's code.
    seed->execute(u("INSERT INTO ProdAttrGroup (Code, Description, ProductType) VALUES ('COL', 'สี', 'P')"));
    for (const auto& [code, attribute] : {std::pair{"P001", "COLRED"}, std::pair{"P002", "COLBLUE"}})
        seed->execute(u("INSERT INTO ProductAttribute (Product, GroupCode) VALUES (:P, :G)"),
                      {{u("P"), ids[code]}, {u("G"), u(attribute)}});
    TFrSearchProductService dialog;
    showActive(dialog);
    data::DataSet& groups = *dialog.FaSelectProdAttr1->QProdAttrGroup;
    ASSERT_EQ(groups.recordCount(), 1);
    groups.edit();
    groups.setValue(u("BeginAttrCode"), u("A"));
    groups.setValue(u("EndAttrCode"), u("RZ"));
    groups.post();
    search(dialog, QString());
    // The range A to RZ keeps both products.
    EXPECT_EQ(listed(dialog), (QStringList{u("P001"), u("P002")}));
    groups.edit();
    groups.setValue(u("EndAttrCode"), u("C"));
    groups.post();
    search(dialog, QString());
    // With the end lowered to C only P002 is left. This fits comparing the part after the group
    // code: BLUE lies in A..C, RED does not.
    EXPECT_EQ(listed(dialog), QStringList{u("P002")});

    // Closed first so the check below can show that Enter started no new search.
    dialog.QSearch->close();
    ui::DocGrid* grid = dialog.FaSelectProdAttr1->DgSelectProdAttr;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(dialog.QSearch->isActive()) << "Enter in the grid does not search";
}

// Backslashes become slashes, repeated separators collapse to one, and spaces around either part
// are trimmed. An empty path gives the name alone. A name of three characters or of blanks gives
// an empty result.
TEST(PictureFile, JoinsPathAndNameWithOneSeparator) {
    const struct {
        const char* path;
        const char* picture;
        const char* file;
    } cases[] = {
        {"pictures", "p001.png", "pictures/p001.png"},
        {"pictures\\", "\\p001.png", "pictures/p001.png"},
        {"C:\\ZELT\\PIC", "sub\\p001.jpg", "C:/ZELT/PIC/sub/p001.jpg"},
        {"/srv/pic//", "//p001.png", "/srv/pic/p001.png"},
        {" /srv/pic ", " p001.png ", "/srv/pic/p001.png"},
        {"/", "p001.png", "/p001.png"},
        {"", "p001.png", "p001.png"},
        {"pictures", "a.b", ""}, // too short to be a file name
        {"pictures", "  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup::pictureFile(u(c.path), u(c.picture)), u(c.file)) << c.path << " + " << c.picture;
}

// F12 shows the current row's picture; a missing or unreadable file leaves
// the panel empty without a word.
TEST_F(ProductSearch, PicturePanelShowsTheRowsPicture) {
    QDir(workDir.path()).mkpath(u("pics"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The file P001's picture name points to once joined to the configured path.
    ASSERT_TRUE(image.save(workDir.filePath(u("pics/p001.png"))));
    QFile broken(workDir.filePath(u("pics/broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The path is relative and ends in a backslash. The expected tooltip puts the file under
    // workDir.
    seed->execute(u("UPDATE Config SET PicturePath = 'pics\\'"));
    dm->ReopenConfig();

    ui::ScriptedModal modal;
    TFrSearchProductService dialog;
    showActive(dialog);
    EXPECT_FALSE(dialog.HidePanel->isVisible());
    search(dialog, QString());
    // F12 in the grid opens the panel for the current row, which after an empty search is P001.
    QTest::keyClick(dialog.DgSearch, Qt::Key_F12);
    EXPECT_TRUE(dialog.HidePanel->isVisible());
    EXPECT_FALSE(dialog.ProductImage->pixmap().isNull());
    EXPECT_EQ(dialog.ProductImage->toolTip(),
              u("Files : ") + QDir(workDir.path()).filePath(u("pics/p001.png")));
    for (const char* code : {"P002", "P005", "P003"}) { // missing, unreadable, none
        // Moving the current row must update the panel: no file, an unreadable file and no picture
        // name each clear it.
        dialog.QSearch->locate(u("Code"), u(code));
        EXPECT_TRUE(dialog.ProductImage->pixmap().isNull()) << code;
        EXPECT_TRUE(dialog.ProductImage->toolTip().isEmpty()) << code;
    }
    // None of the three failures may raise a message.
    EXPECT_TRUE(modal.messages().isEmpty());
    // A second F12 hides the panel again.
    QTest::keyClick(dialog.DgSearch, Qt::Key_F12);
    EXPECT_FALSE(dialog.HidePanel->isVisible());
}

// The popup of the manufacturing layouts lists the product's open work
// orders with their sums.
TEST_F(ProductSearch, WorkOrdersOfAProduct) {
    setLayout(6);
    ui::ScriptedModal modal;
    QStringList seen;
    // Records the popup's caption, its work order numbers and its three sum labels, then closes it
    // with Escape.
    modal.onDialog = [&](QDialog& d) {
        auto& preview = static_cast<lookup::TFrPreviewDetailMfg&>(d);
        showActive(preview);
        seen << preview.LbProduct->text();
        for (int r = 0; r < preview.QSearch->recordCount(); ++r)
            seen << preview.QSearch->cell(r, preview.QSearch->fieldIndex(u("WorkOrderNo"))).toString();
        seen << preview.LbWorkQnty->text() << preview.LbFinishedQnty->text()
             << preview.LbWorkQntyOnHand->text();
        QTest::keyClick(preview.DgSearch, Qt::Key_Escape);
        return preview.result();
    };
    TFrSearchProductService dialog;
    showActive(dialog);
    // Triggered with no result open, only a message is expected.
    dialog.N1->trigger();
    EXPECT_EQ(modal.lastText(), u("ไม่พบข้อมูลสินค้าที่ต้องการ !!"));
    // The code is typed in lower case and still finds P002.
    search(dialog, QString(), u("p002"));
    dialog.N1->trigger();
    EXPECT_EQ(seen, (QStringList{u("รหัสสินค้า : P002   ชื่อสินค้า : โต๊ะไม้ O'Brien"), u("WO-1"),
                                 u("จำนวนสั่งผลิต รวม : 5 ชิ้น"), u("จำนวนผลิตเสร็จ รวม : 2 ชิ้น"),
                                 u("จำนวนคงค้าง รวม : 3 ชิ้น")}));
    seen.clear();
    search(dialog, QString(), u("P001"));
    dialog.N1->trigger();
    // P001 has no work orders, so no order numbers are listed and every sum is 0.
    EXPECT_EQ(seen, (QStringList{u("รหัสสินค้า : P001   ชื่อสินค้า : ตลับลูกปืน 6201"), u("จำนวนสั่งผลิต รวม : 0 ชิ้น"),
                                 u("จำนวนผลิตเสร็จ รวม : 0 ชิ้น"), u("จำนวนคงค้าง รวม : 0 ชิ้น")}));
}

// The last name and code typed come back when the company keeps them; the
// English captions for a user whose language is not Thai.
TEST_F(ProductSearch, LastTextsAndEnglishCaptions) {
    seed->execute(u("UPDATE Config SET ShowLastSearch = 'Y'"));
    dm->ReopenConfig();
    {
        TFrSearchProductService dialog;
        showActive(dialog);
        search(dialog, u("ตลับ"), u("P0"));
        // Closed as rejected; the texts typed must still be kept in dm.
        dialog.done(QDialog::Rejected);
    }
    EXPECT_EQ(dm->LastProductName, u("ตลับ"));
    EXPECT_EQ(dm->LastProductCode, u("P0"));
    // Switched after the texts are stored, so the next dialog is checked for English captions and
    // for the last texts at once.
    config->ThaiLanguage = false;
    TFrSearchProductService dialog;
    showActive(dialog);
    EXPECT_EQ(dialog.ProductName->text(), u("ตลับ"));
    EXPECT_EQ(dialog.Code->text(), u("P0"));
    EXPECT_EQ(dialog.windowTitle(), u("Search Product Code"));
    EXPECT_EQ(dialog.LbProductName->text(), u("Name"));
    EXPECT_EQ(dialog.SearchMethod->itemText(0), u("Start With"));
    EXPECT_EQ(dialog.SelectProductTypeItems->button(4)->text(), u("Finish Good/Raw Material"));
    EXPECT_EQ(dialog.DSearch->headerData(2, Qt::Horizontal).toString(), u("Remark"));
}

} // namespace
