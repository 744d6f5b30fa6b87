/*
 * Builds the line grid for a purchase order: which columns show, in what order, how wide, with
 * what caption, and which can be edited. The choice depends on the language, the lock state, the
 * order type, the code entry type and the options on the form. Each column names an editor by a
 * string, and poGridEditors supplies an editor under each of those names. Read-only columns lose
 * their editor when added, except the line type.
 */
#include "purchasing/PoGridLayout.h"

namespace zelt::purchasing {

namespace {

QString t(const char* text) {
    return QString::fromUtf8(text);
}

// Builds the column list: a read-only column is a plain cell, except the
// line type.
class Columns {
public:
    // A locked ProductType column keeps its editor, while every other read-only column becomes a
    // plain cell.
    void add(const QString& field, int width, bool readOnly, const QString& editor, const QString& caption) {
        const bool keepsEditor = !readOnly || field == QStringLiteral("ProductType");
        list.push_back({field, width, readOnly, keepsEditor ? editor : QString(), caption});
    }
    void add(const char* field, int width, bool readOnly, const char* editor, const QString& caption) {
        // An empty editor literal becomes an empty editor name, which gives a plain cell.
        add(t(field), width, readOnly, t(editor), caption);
    }
    QVector<ui::GridColumn> list;
};

} // namespace

QString codeColumnField(int entryType) {
    // Any entry type other than bar code or vendor code shows the product code.
    switch (entryType) {
    case EntryBarCode:
        return QStringLiteral("BarCode");
    case EntryVendorCode:
        return QStringLiteral("PurchaseCode");
    default:
        return QStringLiteral("ProductCode");
    }
}

QString nameColumnField(int entryType) {
    return entryType == EntryVendorCode ? QStringLiteral("PurchaseName") : QStringLiteral("ProductName");
}

// Columns come in a fixed order. First the row number, then the line type (type A only) and the
// requisition number (Thai, domestic only). Then the code, name and per-type columns, and finally
// the price columns shared by every type. A type outside P, A, S and M gets only the row number,
// those first two columns where they apply, and the shared price columns.
QVector<ui::GridColumn> SetDgDtColumn(const PoGridState& s) {
    const bool thai = s.thaiLanguage;
    const bool locked = s.linesLocked;
    // Columns the English layout closes with the key columns.
    const bool englishLocked = thai ? false : locked;
    const QString& type = s.kind.typeCode;
    const bool goodsKind = type == QStringLiteral("P") || type == QStringLiteral("A");
    const bool otherKind = type == QStringLiteral("S") || type == QStringLiteral("M");
    const bool foreign = s.kind.foreign;
    // An entry type outside the known range falls back to the product code.
    const int entry =
        (s.entryType >= EntryProductCode && s.entryType <= EntryVendorCode) ? s.entryType : EntryProductCode;
    const QString codeField = codeColumnField(entry);
    const QString nameField = nameColumnField(entry);
    const bool barCode = entry == EntryBarCode;

    Columns c;
    c.add("PoRecNo", 3, true, "", t("ลำดับ"));
    if (type == QStringLiteral("A"))
        c.add("ProductType", 6, locked, "ProductType", thai ? t("ชนิด") : t("Type"));
    // Foreign orders have no requisitions.
    if (thai && !foreign)
        c.add("PorqNo", 6, true, "", t("เลขที่ใบขอซื้อ"));

    // The code column: its caption, and its width for the product code and
    // for the other two codes.
    const auto addCode = [&](const char* thaiCaption, const char* productCaption, int width, int otherWidth) {
        // A bar code is always captioned BAR CODE. Otherwise the Thai caption is used, then the
        // vendor-code caption, then the product caption. Only the product code uses the wider
        // width.
        const QString caption = barCode                    ? t("BAR CODE")
                                : thai                     ? t(thaiCaption)
                                : entry == EntryVendorCode ? t("Purc Code")
                                                           : t(productCaption);
        c.add(codeField, entry == EntryProductCode ? width : otherWidth, locked, codeField, caption);
    };

    if (otherKind) {
        addCode("รหัส", "Prod Code", 20, 16);
        c.add(nameField, 42, true, QString(), thai ? t("รายละเอียด") : t("Description"));
        c.add("ShipDate", 15, englishLocked, "GetShipDate", thai ? t("วันที่ส่ง") : t("ShipDate"));
        c.add("Quantity", 8, locked, "QQnty", thai ? t("จำนวน") : t("Qnty"));
    }

    if (goodsKind) {
        addCode("รหัสสินค้า", "Product Code", 20, 14);
        // The name gets 35 on foreign orders of any type but A, and 24 otherwise.
        const int nameWidth = type != QStringLiteral("A") && foreign ? 35 : 24;
        const QString name = thai ? t("ชื่อสินค้า")
                             : (type == QStringLiteral("A") && nameField == QStringLiteral("ProductName"))
                                 ? t("ProductName")
                                 : t("Product Name");
        c.add(nameField, nameWidth, true, QString(), name);
        // Here the ship date stays open even on locked lines.
        c.add("ShipDate", 15, false, "GetShipDate", thai ? t("วันที่ส่ง") : t("Ship Date"));
        const bool goodsLine = s.productType == QStringLiteral("P");
        // The warehouse is editable only when the current line is a product line.
        c.add("WhCode", 8, !goodsLine, "WhCode", thai ? t("คลัง") : t("WH"));
        // Foreign lines have no project, work order or process of their own.
        if (!foreign && s.kind.useProjectItem && s.showLineProject)
            c.add("ProjectCode", 12, false, "Project", thai ? t("โครงการ") : t("Project"));
        if (!foreign && s.kind.useProjectItem)
            c.add("ProjectItemCode", 8, false, "ProjectItemCode", thai ? t("รหัสงาน") : t("Work ID"));
        if (!foreign && !s.kind.useProjectItem) {
            // The lot opens for product lines whenever lot control is anything but N.
            const bool lotOpen = goodsLine && s.lotControl != QStringLiteral("N");
            c.add("LotCode", 8, !lotOpen, "LotCode", t("Lot No."));
        }
        if (!foreign && s.showLineWorkOrder)
            c.add("WorkOrderNo", 12, false, "WorkOrderNoDt", thai ? t("ใบสั่งผลิต") : t("WorkOrderNo"));
        if (!foreign)
            c.add("ProcessNo", 8, false, "ProcessNo", t("Process"));
        if (s.kind.useWeightSize)
            c.add("QWeightSize", 5, locked, "QSize", t("ตรม"));
        c.add("Quantity", 7, englishLocked, "QQnty", thai ? t("จำนวน") : t("Qnty"));
    }

    // These closing columns appear for every order type.
    c.add("UnitName", 9, locked, "UnitName", thai ? t("หน่วย") : t("Units"));
    c.add("Price", 9, englishLocked, "EditPrice", thai ? t("ราคา") : t("Price"));
    c.add("Discount", 9, locked, "", thai ? t("ส่วนลด") : t("Disc."));
    c.add("DiscountAmt", 9, true, "", thai ? t("ลด(บาท)") : t("Disc(Baht)"));
    c.add("Total", 12, englishLocked, "Total", thai ? t("รวม") : t("Total"));
    return c.list;
}

// Each name here matches an editor string given in SetDgDtColumn. The line type list maps its
// three captions, in order, to P, S and M.
QVector<ui::GridEditor> poGridEditors() {
    using ui::GridEditor;
    return {
        GridEditor::list(QStringLiteral("ProductType"), {t("สินค้า"), t("บริการ"), t("เบ็ดเตล็ด")},
                         {QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("M")}),
        GridEditor::code(QStringLiteral("ProductCode")),
        // Bar codes and the vendor's own codes have no search of their own.
        GridEditor::text(QStringLiteral("BarCode")),
        GridEditor::text(QStringLiteral("PurchaseCode")),
        GridEditor::code(QStringLiteral("WhCode")),
        GridEditor::code(QStringLiteral("LotCode")),
        GridEditor::code(QStringLiteral("UnitName")),
        GridEditor::number(QStringLiteral("EditPrice")),
        GridEditor::number(QStringLiteral("QSize")),
        GridEditor::number(QStringLiteral("QQnty")),
        GridEditor::date(QStringLiteral("GetShipDate")),
        GridEditor::number(QStringLiteral("Total")),
        GridEditor::code(QStringLiteral("ProjectItemCode")),
        GridEditor::code(QStringLiteral("ProcessNo")),
        GridEditor::code(QStringLiteral("WorkOrderNoDt")),
        GridEditor::code(QStringLiteral("Project")),
    };
}

} // namespace zelt::purchasing
