// The layouts of the order line grid, Thai and English, by kind, entry type,
// locked lines and the current line.
#include "purchasing/PoGridLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zelt::test {
namespace {

using purchasing::PoGridState;
using purchasing::PoKind;

// Expected captions are UTF-8 literals, in Thai or English. t turns them into QStrings so they
// compare with the captions the layout builds.
QString t(const char* text) {
    return QString::fromUtf8(text);
}

// One column as "field width access editor caption"; "-" for no editor.
QString describe(const ui::GridColumn& c) {
    // Flattens a column to one string, so a whole layout compares as a QStringList and a failure
    // shows the column that differs. The two-argument arg fills %4 and %5 in a single pass.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(c.field)
        .arg(c.width)
        .arg(c.readOnly ? QStringLiteral("ro") : QStringLiteral("rw"))
        .arg(c.editor.isEmpty() ? QStringLiteral("-") : c.editor, c.caption);
}

// Keeps the order SetDgDtColumn returns, so the comparison checks column order as well as content.
QStringList layout(const PoGridState& state) {
    QStringList out;
    for (const ui::GridColumn& c : purchasing::SetDgDtColumn(state))
        out << describe(c);
    return out;
}

QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts)
        out << t(text);
    return out;
}

// productType "P" and lotControl "Y" leave the warehouse and lot cells editable by default. The
// Columns cases switch these to "S" or "N" to see those cells turn read-only.
PoGridState state(const char* type, bool foreign, bool thai) {
    PoGridState s;
    s.kind.typeCode = QString::fromUtf8(type);
    s.kind.foreign = foreign;
    s.thaiLanguage = thai;
    s.productType = QStringLiteral("P");
    s.lotControl = QStringLiteral("Y");
    return s;
}

} // namespace
} // namespace zelt::test

// Readable failure output.
QT_BEGIN_NAMESPACE
static void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "\n  " << list.join(QStringLiteral("\n  ")).toStdString();
}
// gtest finds PrintTo by argument-dependent lookup, which is why these overloads sit in Qt's
// namespace between the QT_ markers. The quotes make an empty QString visible; Columns uses an
// empty string for an absent column.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zelt::test {
namespace {

// A locked foreign layout makes code, quantity, unit, price, discount and total read-only with no
// editor, but keeps ship date and warehouse editable.
TEST(PoGridLayout, WholeLayouts) {
    PoGridState foreignLocked = state("P", true, false);
    foreignLocked.linesLocked = true;
    // Bar-code entry puts BarCode where ProductCode would be. This local type "A" layout also has
    // ProductType, PorqNo and LotCode, plus WorkOrderNo and ProcessNo, and its ProductName narrows
    // from 35 to 24.
    PoGridState localAny = state("A", false, true);
    localAny.entryType = purchasing::EntryBarCode;
    localAny.showLineWorkOrder = true;
    const struct {
        const char* name;
        PoGridState state;
        QStringList expected;
    } cases[] = {
        {"foreign goods, Thai", state("P", true, true),
         lines({"PoRecNo 3 ro - ลำดับ", "ProductCode 20 rw ProductCode รหัสสินค้า", "ProductName 35 ro - ชื่อสินค้า",
                "ShipDate 15 rw GetShipDate วันที่ส่ง", "WhCode 8 rw WhCode คลัง", "Quantity 7 rw QQnty จำนวน",
                "UnitName 9 rw UnitName หน่วย", "Price 9 rw EditPrice ราคา", "Discount 9 rw - ส่วนลด",
                "DiscountAmt 9 ro - ลด(บาท)", "Total 12 rw Total รวม"})},
        {"foreign goods, English, lines locked", foreignLocked,
         lines({"PoRecNo 3 ro - ลำดับ", "ProductCode 20 ro - Product Code", "ProductName 35 ro - Product Name",
                "ShipDate 15 rw GetShipDate Ship Date", "WhCode 8 rw WhCode WH", "Quantity 7 ro - Qnty",
                "UnitName 9 ro - Units", "Price 9 ro - Price", "Discount 9 ro - Disc.",
                "DiscountAmt 9 ro - Disc(Baht)", "Total 12 ro - Total"})},
        {"local any kind, Thai, BAR CODE, line work orders shown", localAny,
         lines({"PoRecNo 3 ro - ลำดับ", "ProductType 6 rw ProductType ชนิด", "PorqNo 6 ro - เลขที่ใบขอซื้อ",
                "BarCode 14 rw BarCode BAR CODE", "ProductName 24 ro - ชื่อสินค้า",
                "ShipDate 15 rw GetShipDate วันที่ส่ง", "WhCode 8 rw WhCode คลัง", "LotCode 8 rw LotCode Lot No.",
                "WorkOrderNo 12 rw WorkOrderNoDt ใบสั่งผลิต", "ProcessNo 8 rw ProcessNo Process",
                "Quantity 7 rw QQnty จำนวน", "UnitName 9 rw UnitName หน่วย", "Price 9 rw EditPrice ราคา",
                "Discount 9 rw - ส่วนลด", "DiscountAmt 9 ro - ลด(บาท)", "Total 12 rw Total รวม"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On failure the QStringList PrintTo above prints one column per line.
        EXPECT_EQ(layout(c.state), c.expected);
    }
}

// Single columns of other layouts: the column as described, or absent ("").
TEST(PoGridLayout, Columns) {
    // Takes the state by value, applies the change and returns the copy, so each case's state is
    // built inline within the array.
    const auto with = [](PoGridState s, auto change) {
        change(s);
        return s;
    };
    // Language changes what a lock does: locked lines keep Quantity editable in Thai but close it
    // in English. A locked type "M" order shows Quantity at width 8, read-only.
    const struct {
        const char* name;
        PoGridState state;
        const char* field;
        const char* expected;
    } cases[] = {
        {"locked Thai keeps quantity open",
         with(state("A", false, true), [](auto& s) { s.linesLocked = true; }), "Quantity",
         "Quantity 7 rw QQnty จำนวน"},
        {"locked English closes quantity",
         with(state("A", false, false), [](auto& s) { s.linesLocked = true; }), "Quantity",
         "Quantity 7 ro - Qnty"},
        {"locked type keeps its list", with(state("A", false, true), [](auto& s) { s.linesLocked = true; }),
         "ProductType", "ProductType 6 ro ProductType ชนิด"},
        {"locked Thai keeps the total open",
         with(state("P", false, true), [](auto& s) { s.linesLocked = true; }), "Total",
         "Total 12 rw Total รวม"},
        {"service line: warehouse read-only",
         with(state("A", false, true), [](auto& s) { s.productType = QStringLiteral("S"); }), "WhCode",
         "WhCode 8 ro - คลัง"},
        {"service line: lot read-only",
         with(state("A", false, true), [](auto& s) { s.productType = QStringLiteral("S"); }), "LotCode",
         "LotCode 8 ro - Lot No."},
        {"lot control N: lot read-only",
         with(state("P", false, true), [](auto& s) { s.lotControl = QStringLiteral("N"); }), "LotCode",
         "LotCode 8 ro - Lot No."},
        {"foreign: no lot", state("P", true, true), "LotCode", ""},
        {"foreign: no requisition", state("P", true, true), "PorqNo", ""},
        {"foreign: no process", state("P", true, true), "ProcessNo", ""},
        {"English: no requisition", state("P", false, false), "PorqNo", ""},
        {"goods order: no type", state("P", false, true), "ProductType", ""},
        {"any kind, English: name caption", state("A", false, false), "ProductName",
         "ProductName 24 ro - ProductName"},
        {"any kind, English, vendor code: name caption",
         with(state("A", false, false), [](auto& s) { s.entryType = purchasing::EntryVendorCode; }),
         "PurchaseName", "PurchaseName 24 ro - Product Name"},
        {"services, Thai, vendor code",
         with(state("S", false, true), [](auto& s) { s.entryType = purchasing::EntryVendorCode; }),
         "PurchaseCode", "PurchaseCode 16 rw PurchaseCode รหัส"},
        {"services, English: description", state("S", false, false), "ProductName",
         "ProductName 42 ro - Description"},
        {"services, English: ship date locked",
         with(state("S", false, false), [](auto& s) { s.linesLocked = true; }), "ShipDate",
         "ShipDate 15 ro - ShipDate"},
        {"services, Thai locked: quantity locked",
         with(state("M", false, true), [](auto& s) { s.linesLocked = true; }), "Quantity",
         "Quantity 8 ro - จำนวน"},
        {"services: no warehouse", state("S", false, true), "WhCode", ""},
        {"area", with(state("P", false, true), [](auto& s) { s.kind.useWeightSize = true; }), "QWeightSize",
         "QWeightSize 5 rw QSize ตรม"},
        {"project items: no lot",
         with(state("P", false, true), [](auto& s) { s.kind.useProjectItem = true; }), "LotCode", ""},
        {"project items: work id",
         with(state("P", false, false), [](auto& s) { s.kind.useProjectItem = true; }), "ProjectItemCode",
         "ProjectItemCode 8 rw ProjectItemCode Work ID"},
        {"project items: line project once shown",
         with(state("P", false, true),
              [](auto& s) {
                  // Both flags are set for this case.
                  s.kind.useProjectItem = true;
                  s.showLineProject = true;
              }),
         "ProjectCode", "ProjectCode 12 rw Project โครงการ"},
        {"line work order hidden", state("P", false, true), "WorkOrderNo", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // found stays empty when no column has the field, which matches the "" that marks an
        // absent column. If a field appeared twice, the last match would win.
        QString found;
        for (const ui::GridColumn& col : purchasing::SetDgDtColumn(c.state))
            if (col.field == t(c.field))
                found = describe(col);
        EXPECT_EQ(found, t(c.expected));
    }
}

TEST(PoGridLayout, EveryEditorNamedIsDefined) {
    // These are the editor names the grid defines. Every column's editor must be one of them.
    QStringList defined;
    for (const ui::GridEditor& e : purchasing::poGridEditors())
        defined << e.name;
    for (const char* type : {"P", "S", "A", "M"}) {
        // Entry types 0 to 2 are tried with every optional column switched on, so as many
        // editor-bearing columns as possible appear for each order type.
        for (int entry = 0; entry < 3; ++entry) {
            PoGridState s = state(type, false, true);
            s.entryType = entry;
            s.kind.useWeightSize = s.kind.useProjectItem = s.showLineProject = s.showLineWorkOrder = true;
            for (const ui::GridColumn& c : purchasing::SetDgDtColumn(s)) {
                if (!c.editor.isEmpty()) {
                    // The failure message names the editor that has no definition.
                    EXPECT_TRUE(defined.contains(c.editor)) << c.editor.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace zelt::test
