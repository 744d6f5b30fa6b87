// The attribute range grids: every group listed once to be filled in with
// the keyboard or from the group's code search, and the condition that the
// vendor search makes of the filled rows.

#include "ListSearchFixture.h"
#include "platform/ui/GridTestSupport.h"

#include "lookup/Fa_SelectAttr.h"
#include "lookup/Fr_SearchVendor.h"
#include "platform/data/Query.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ResultGrid.h"

#include <QLineEdit>

using namespace zelt;
using gridtest::press;
using gridtest::type;
using lookup::AttrRange;
using test::u;

namespace {

// Colours and sizes of vendors. The group "COL" starts like "COLOR": its
// attribute "COLX" sorts after every colour.
class AttrRanges : public test::ListSearchFixture {
protected:
    // Vendor attributes are stored as the group code joined to the attribute code. So "COLORBLUE"
    // is BLUE of COLOR, and "COLX" is X of COL. V-NONE has none.
    void SetUp() override {
        ListSearchFixture::SetUp();
        const auto group = [this](const char* code, const char* description, const QStringList& codes) {
            const int id = insertId(u("INSERT INTO VenAttrGroup (Code, Description) VALUES (:C, :D)"),
                                    {{u("C"), u(code)}, {u("D"), u(description)}});
            for (const QString& c : codes)
                add("INSERT INTO VenAttrCode (VenAttrGroup, Code, Description) VALUES (:G, :C, :D)",
                    {{u("G"), id}, {u("C"), c}, {u("D"), u("คุณสมบัติ ") + c}});
            return id;
        };
        // Only the colour group's id is kept. The other groups are found later by their codes.
        color = group("COLOR", "สี", {u("BLUE"), u("GREEN"), u("RED")});
        group("COL", "Column", {u("X")});
        group("SIZE", "ขนาด", {u("L"), u("S")});
        const auto vendor = [this](const char* code, const QStringList& attributes) {
            const int id =
                insertId(u("INSERT INTO Vendor (Code, Name) VALUES (:C, :C)"), {{u("C"), u(code)}});
            for (const QString& a : attributes)
                add("INSERT INTO VendorAttribute (Vendor, GroupCode) VALUES (:V, :A)",
                    {{u("V"), id}, {u("A"), a}});
        };
        vendor("V-BLUE", {u("COLORBLUE")});
        vendor("V-GREEN", {u("COLORGREEN")});
        vendor("V-RED", {u("COLORRED")});
        vendor("V-COLX", {u("COLX")});
        vendor("V-BIG", {u("COLORBLUE"), u("SIZEL")});
        vendor("V-NONE", {});
    }

    // The row of the group in the grid's data set.
    static int rowOf(lookup::TFaSelectAttr& frame, const char* group) {
        // This looks at every row of the grid's query for the group's Code, and gives -1 when no
        // row has it.
        data::Query& q = *frame.QAttrGroup;
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.cell(r, q.fieldIndex(u("Code"))).toString() == u(group))
                return r;
        return -1;
    }

    int color = 0;
};

TEST_F(AttrRanges, OnlyABeginOrOnlyAnEndCodeLeavesThatSideOpenWithinTheGroup) {
    struct Case {
        const char* name;
        QVector<AttrRange> ranges;
        QStringList vendors;
    };
    // In order: with no range, all six vendors come back sorted by code. An open end still stops
    // at the group, so V-COLX never joins the colours even though "COLX" sorts after them. Case
    // and a trailing blank do not matter. Two rows must both hold. A COL range does not take the
    // COLOR codes it prefixes. A COLOR row with both ends empty adds no condition. A reversed
    // range finds nobody.
    const Case cases[] = {
        {"no range", {}, {u("V-BIG"), u("V-BLUE"), u("V-COLX"), u("V-GREEN"), u("V-NONE"), u("V-RED")}},
        {"both ends", {{u("COLOR"), u("BLUE"), u("GREEN")}}, {u("V-BIG"), u("V-BLUE"), u("V-GREEN")}},
        {"only a begin code", {{u("COLOR"), u("GREEN"), {}}}, {u("V-GREEN"), u("V-RED")}},
        {"only an end code", {{u("COLOR"), {}, u("GREEN")}}, {u("V-BIG"), u("V-BLUE"), u("V-GREEN")}},
        {"one code", {{u("COLOR"), u("red"), u("RED ")}}, {u("V-RED")}},
        {"two groups", {{u("COLOR"), u("BLUE"), u("BLUE")}, {u("SIZE"), u("L"), {}}}, {u("V-BIG")}},
        {"a group that starts another", {{u("COL"), u("A"), {}}, {u("COLOR"), {}, {}}}, {u("V-COLX")}},
        {"a reversed range", {{u("COLOR"), u("RED"), u("BLUE")}}, {}},
    };
    lookup::TFrSearchVendor dialog;
    showActive(dialog);
    lookup::TFaSelectAttr& frame = *dialog.FaSelectVendorAttr1;
    data::Query& groups = *frame.QAttrGroup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reload refills the grid with every group and empty codes, so each case starts with no
        // ranges.
        frame.Reload();
        for (const AttrRange& range : c.ranges) {
            // rowOf takes a C string, hence the UTF-8 conversion of the group code.
            const int row = rowOf(frame, range.groupCode.toUtf8().constData());
            groups.setCell(row, groups.fieldIndex(u("BeginAttrCode")), range.beginCode);
            groups.setCell(row, groups.fieldIndex(u("EndAttrCode")), range.endCode);
        }
        dialog.BtSearchClick();
        EXPECT_EQ(column(dialog, 0), c.vendors);
    }
}

TEST_F(AttrRanges, TheGridIsFilledWithTheKeyboardAndTheCodeSearch) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<lookup::TFaSelectAttr>()> make;
        bool stayOnRow;
        QStringList colours; // the codes of the colour group
    };
    // The vendor groups are the fixture's, with three colours. The product and customer groups are
    // seeded below and have only RED. stayOnRow records that Enter in the product frame's end code
    // keeps the current row.
    const Case cases[] = {
        {"vendor",
         [] { return std::make_unique<lookup::TFaSelectVendorAttr>(); },
         false,
         {u("BLUE"), u("GREEN"), u("RED")}},
        {"product", [] { return std::make_unique<lookup::TFaSelectProdAttr>(); }, true, {u("RED")}},
        {"customer", [] { return std::make_unique<lookup::TFaSelectCustomerAttr>(); }, false, {u("RED")}},
    };
    // HOURS is a service group (type 'S'). The product frame must leave it out, while COLOR's NULL
    // type is still listed.
    add("INSERT INTO ProdAttrGroup (Code, Description, ProductType) VALUES ('SIZE', 'ขนาด', 'P')");
    add("INSERT INTO ProdAttrGroup (Code, Description, ProductType) VALUES ('COLOR', 'สี', NULL)");
    add("INSERT INTO ProdAttrGroup (Code, Description, ProductType) VALUES ('COL', 'Column', 'P')");
    add("INSERT INTO ProdAttrGroup (Code, Description, ProductType) VALUES ('HOURS', 'ชั่วโมง', 'S')");
    add("INSERT INTO ProdAttrCode (ProdAttrGroup, Code, Description) SELECT Id, 'RED', 'แดง' FROM "
        "ProdAttrGroup "
        "WHERE Code = 'COLOR'");
    // The customer groups copy SIZE, COLOR and COL from the product groups, so every frame lists
    // the same three.
    for (const char* group : {"SIZE", "COLOR", "COL"})
        add("INSERT INTO CusAttrGroup (Code, Description) SELECT Code, Description FROM ProdAttrGroup WHERE "
            "Code = :C",
            {{u("C"), u(group)}});
    add("INSERT INTO CusAttrCode (CusAttrGroup, Code, Description) SELECT Id, 'RED', 'แดง' FROM CusAttrGroup "
        "WHERE Code = 'COLOR'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<lookup::TFaSelectAttr> frame = c.make();
        frame->Reload();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        ui::DocGrid& grid = *frame->DgSelectAttr;
        // Every group once, by description, with empty codes; a service
        // group is not a product's.
        const QStringList groups{u("COL"), u("SIZE"), u("COLOR")};
        ASSERT_EQ(frame->QAttrGroup->recordCount(), 3);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(frame->QAttrGroup->cell(r, 1).toString(), groups[r]);
            EXPECT_TRUE(frame->QAttrGroup->cell(r, 3).isNull());
        }

        // Entering the grid selects the begin code, and a click on a
        // group name as well.
        grid.setFocus();
        EXPECT_EQ(grid.currentField(), u("BeginAttrCode"));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(1, 0)).center());
        EXPECT_EQ(grid.currentField(), u("BeginAttrCode"));
        EXPECT_EQ(grid.currentRow(), 1);
        // This goes back to the first row's begin code, so the typing below fills the COL row.
        grid.setCurrentCell(0, u("BeginAttrCode"));

        // Upper-case letters and digits only; Enter from the begin to the
        // end code and on.
        type(u("a-'b 1%"));
        press(Qt::Key_Return);
        EXPECT_EQ(grid.currentField(), u("EndAttrCode"));
        type(u("z9"));
        press(Qt::Key_Return);
        EXPECT_EQ(grid.currentRow(), c.stayOnRow ? 0 : 1);
        EXPECT_EQ(grid.currentField(), u("BeginAttrCode"));

        // F5 in the colour's end code: the colour's codes, the chosen one
        // into the cell.
        grid.setCurrentCell(2, u("EndAttrCode"));
        ui::ScriptedModal modal;
        QStringList listed;
        modal.onDialog = [&](QDialog& d) {
            auto& search = dynamic_cast<lookup::TFrSearchAttrCode&>(d);
            search.FormShow();
            listed = column(search, 1);
            // Choose takes the first listed code, so the end code becomes BLUE for vendors and RED
            // otherwise.
            search.Choose();
            return d.result();
        };
        press(Qt::Key_F5);
        EXPECT_EQ(modal.dialogsShown(), 1);
        EXPECT_EQ(listed, c.colours);
        // Rows are never added.
        grid.setCurrentCell(2, u("BeginAttrCode"));
        // Neither Down on the last row nor Insert may append a group row.
        press(Qt::Key_Down);
        press(Qt::Key_Insert);
        EXPECT_EQ(frame->QAttrGroup->recordCount(), 3);

        // Ranges gives one entry per grid row, empty rows included, in grid order.
        const QVector<AttrRange> ranges = frame->Ranges();
        ASSERT_EQ(ranges.size(), 3);
        EXPECT_EQ(ranges[0].groupCode, u("COL"));
        EXPECT_EQ(ranges[0].beginCode, u("AB1"));
        EXPECT_EQ(ranges[0].endCode, u("Z9"));
        EXPECT_EQ(ranges[2].beginCode, QString());
        EXPECT_EQ(ranges[2].endCode, c.colours.first());
    }
}

TEST_F(AttrRanges, EnterStaysInTheGridOfTheVendorSearch) {
    lookup::TFrSearchVendor dialog;
    showActive(dialog);
    ui::DocGrid& grid = *dialog.FaSelectVendorAttr1->DgSelectAttr;
    grid.setFocus();
    // Row 2 is the colour group's begin code.
    grid.setCurrentCell(2, u("BeginAttrCode")); // the colours
    type(u("RED"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid.currentField(), u("EndAttrCode"));
    // Enter inside the grid only moves between its cells, and the vendor search has not run.
    EXPECT_FALSE(dialog.QSearch->isActive()); // not searched
    dialog.Name->setFocus();
    press(Qt::Key_Return);
    // Enter from the name box runs the search. A begin code of RED with an open end leaves only
    // V-RED.
    EXPECT_EQ(column(dialog, 0), (QStringList{u("V-RED")}));
}

} // namespace
