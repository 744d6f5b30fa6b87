/*
 * Builds the product search statement as SQL lines plus named parameters. selectPart picks the
 * select and joins for the company's layout. buildProductSearch then appends a Where clause built
 * from the inputs, binding each typed text as a parameter, and always ends with Order By P.Code.
 * Layouts 6 to 9 share one select that joins the on-hand figures with per-product sums of the
 * sales-order and purchase-order fragments below. productSearchColumns names, per layout, the
 * fields that layout's select produces. refusedSize and buildProductSearch parse the size boxes
 * the same way, so the builder throws only when a caller skipped the check.
 */
#include "lookup/ProductSearchSql.h"

#include "lookup/SearchSql.h"
#include "platform/data/Dialect.h"
#include "platform/format/Convert.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace zelt::lookup {

namespace {

// Decodes a UTF-8 literal; the column titles use it for their Thai text, while the ASCII-only
// texts go through fromLatin1.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The smallest unit's name of the product P, for the quantity texts.
const char* const kSmallUnit =
    "(Select SU.UnitName From ProductUnits SU Where SU.Product = P.Id And SU.SmallUnitFlag = 'Y' Limit 1)";

// The open sales-order lines not sold at the counter, less what invoices of
// open lines have delivered: "B" invoices, and the others unless they
// deliver a "B" invoice line.
const char* const kOpenSalesOrders[] = {
    "                 Select S.Product, (S.Quantity * S.Fraction) AS BackOrder",
    "                 From SoDt S",
    "                 Where (Coalesce(S.Clear,'N') <> 'Y')",
    "                   And S.SoHd Not In (Select Coalesce(X.SoHd,0) From PosHeader X)",
    "                 Union All",
    "                 Select V.Product, -(V.Quantity * V.Fraction) AS BackOrder",
    "                 From IvDt V",
    "                 Inner Join IvHd H On (H.Id = V.IvHd)",
    "                 Where (H.IvType = 'B')",
    "                   And V.SoDt = (Select S.Id From SoDt S Where Coalesce(S.Clear,'N') <> 'Y' And S.Id = "
    "V.SoDt)",
    "                 Union All",
    "                 Select V.Product, -(V.Quantity * V.Fraction) AS BackOrder",
    "                 From IvDt V",
    "                 Inner Join IvHd H On (H.Id = V.IvHd)",
    "                 Where (Coalesce(H.IvType,'') <> 'B') And (Coalesce(V.IvDtB,0) = 0)",
    "                   And V.SoDt = (Select S.Id From SoDt S Where Coalesce(S.Clear,'N') <> 'Y' And S.Id = "
    "V.SoDt)",
};

// Layout 9: every sales-order line, plus invoice lines that leave the stock
// to a later invoice and have no order, less invoice lines that take stock
// and deliver an order or a "B" invoice line.
const char* const kAllSalesOrders[] = {
    "                 Select 1 AS T, S.Product, (S.Quantity * S.Fraction) AS BackOrder",
    "                 From SoDt S",
    "                 Union All",
    "                 Select 2 AS T, V.Product, (V.Quantity * V.Fraction) AS BackOrder",
    "                 From IvDt V",
    "                 Inner Join IvHd H On (H.Id = V.IvHd)",
    "                 Where (H.NotCutStock = 'Y') And Coalesce(V.SoDt,0) = 0",
    "                 Union All",
    "                 Select 3 AS T, V.Product, -(V.Quantity * V.Fraction) AS BackOrder",
    "                 From IvDt V",
    "                 Inner Join IvHd H On (H.Id = V.IvHd)",
    "                 Where (Coalesce(H.NotCutStock,'N') <> 'Y')",
    "                   And ((Coalesce(V.SoDt,0) > 0) Or (Coalesce(V.IvDtB,0) > 0))",
};

// The open purchase-order lines less what receipts of them have brought.
const char* const kOpenPurchaseOrders[] = {
    "Left Join (Select Bs.Product, Sum(Bs.BackSendOrder) AS BackSendOrder",
    "           From (",
    "                 Select Po.Product, (Po.Quantity * Po.Fraction) AS BackSendOrder",
    "                 From PoDt Po",
    "                 Where (Coalesce(Po.Clear,'N') <> 'Y')",
    "                 Union All",
    "                 Select D.Product, -(D.Quantity * D.Fraction) AS BackSendOrder",
    "                 From MrDt D",
    "                 Inner Join MrHd H On (H.Id = D.MrHd)",
    "                 Where D.PoDt = (Select Po.Id From PoDt Po Where Coalesce(Po.Clear,'N') <> 'Y' And "
    "Po.Id = D.PoDt)",
    "                ) As Bs",
    "           Group By Bs.Product",
    "          ) As Bs On (Bs.Product = P.Id)",
};

// Takes any range of C strings, such as the fragment arrays above, and appends each one as its own
// statement line; fromLatin1 is enough because those fragments are ASCII.
void append(QStringList& lines, const auto& texts) {
    for (const char* text : texts)
        lines << QString::fromLatin1(text);
}

// A quantity in smallest units as a text with two decimals and the
// smallest unit's name; a product without such lines shows "0.00 unit".
QString quantityText(const data::Dialect& dialect, const char* quantity) {
    // Coalesce turns a product with no contributing lines into 0 before the dialect formats the
    // value with two decimals. The smallest unit's name is then concatenated after a space, so 120
    // becomes "120.00 " followed by the unit name.
    return dialect.decimalTextSql(QStringLiteral("Coalesce(%1,0)").arg(QLatin1String(quantity)), 2) +
           QStringLiteral(" || ' ' || ") + QLatin1String(kSmallUnit);
}

// On-hand columns come from ProductonhandMFG; without a row, Onhand shows a space and the name of
// the unit whose fraction is 1. Derived table B sums the chosen sales fragment per product, and Bs
// does the same for the purchase fragment. For example, an open order of 10 × fraction 12 (120)
// with a "B" invoice delivering 5 × 12 (−60) gives a BackOrder of 60.
QStringList manufacturingSelect(int layout, const data::Dialect& dialect) {
    QStringList lines{
        QStringLiteral("Select P.Id, P.Code, P.ThaiName, P.ProductType, P.Picture1, P.TechNicName1, "
                       "P.TechNicName2, P.Remark,"),
        QStringLiteral("       Coalesce(O.Onhand, ' ' || (Select FU.UnitName From ProductUnits FU "
                       "Where FU.Product = P.Id And FU.Fraction = 1 Limit 1)) AS Onhand,"),
        QStringLiteral(
            "       Coalesce(O.WorkOrderOH,'') AS WorkOrderOH, Coalesce(O.PreIsQty,'') AS PreIsQty,"),
        QStringLiteral("       Coalesce(O.WKIsQty,'') AS WKIsQty, Coalesce(O.OH_WKIsQty,'') AS OH_WKIsQty,"),
        QStringLiteral("       ") + quantityText(dialect, "B.BackOrder") + QStringLiteral(" AS Backorder,"),
        QStringLiteral("       ") + quantityText(dialect, "Bs.BackSendOrder") +
            QStringLiteral(" AS BackSendOrder,"),
        QStringLiteral("       P.Remark AS ProdRemark"),
        QStringLiteral("From Product P"),
        QStringLiteral("Left Join ProductonhandMFG O On (O.Product = P.Id)"),
        QStringLiteral("Left Join (Select M.Product, Sum(M.BackOrder) AS BackOrder"),
        QStringLiteral("           From ("),
    };
    // The outer select reads only M.Product and M.BackOrder, so the extra T column of the layout-9
    // fragment never reaches the result.
    if (layout == 9)
        append(lines, kAllSalesOrders);
    else
        append(lines, kOpenSalesOrders);
    // Closes the derived table that the initializer list opened with "From (". The fragment must
    // sit between the two, or the statement no longer parses.
    lines << QStringLiteral("                ) As M") << QStringLiteral("           Group By M.Product")
          << QStringLiteral("          ) As B On (B.Product = P.Id)");
    // Appended after B's join, so both derived tables join on P.Id and both are left joins: a
    // product with no orders still appears.
    append(lines, kOpenPurchaseOrders);
    return lines;
}

// Returns only the select and its From/joins, with no Where, because buildProductSearch appends
// the Where right after. Every layout names the product P, which all the later conditions rely on.
QStringList selectPart(int layout, const data::Dialect& dialect) {
    switch (layout) {
    // The inner join gives one row per unit, so a product with three units appears three times,
    // and a product with no unit rows is left out.
    case 1: // one row per unit, its description as the remark
        return {QStringLiteral(
                    "Select P.Id, P.Code, P.ThaiName, U.UnitDesc AS Remark, P.ProductType, P.Picture1"),
                QStringLiteral("From Product P"),
                QStringLiteral("Inner Join ProductUnits U On (U.Product = P.Id)")};
    case 2:
        return {QStringLiteral("Select P.Id, P.Code, P.ThaiName, P.Remark, P.ProductType, P.Picture1"),
                QStringLiteral("From ProductView P")};
    // Each half is a scalar subquery on ProductInFo, keyed by the Misc ids that WorkId holds for
    // material and model.
    case 3: // the product's material and model as the remark
        return {
            QStringLiteral("Select P.Id, P.Code, P.ThaiName, P.ProductType, P.Picture1,"),
            QStringLiteral("       (Select I.MemoDesc From ProductInFo I Where (I.Misc = (Select W.Material "
                           "From WorkId W)) And (I.Product = P.Id))"),
            QStringLiteral("       || ' - ' ||"),
            QStringLiteral("       (Select I.MemoDesc From ProductInFo I Where (I.Misc = (Select W.Model "
                           "From WorkId W)) And (I.Product = P.Id)) AS Remark"),
            QStringLiteral("From Product P")};
    // This is the only select that names :PsRunYear. Field01 and Field02 fall back to 'no' when
    // the product has no attribute in group 3 or 5, and Price falls back to 0 when there is no
    // type-19 price.
    case 4: // one row per unit: its price of type 19, the attributes of groups 3 and 5, its stock
        return {
            QStringLiteral("Select P.Id, P.Code, P.ThaiName, P.ProductType, P.Picture1,"),
            QStringLiteral("       Coalesce(C.Code,'no') AS Field01, Coalesce(D.Code,'no') AS Field02,"),
            QStringLiteral("       Coalesce(X.Price,0) AS Price, U.UnitName AS UnitName,"),
            QStringLiteral("       (Select Coalesce(Sum(O.Quantity),0) From ProductOnHand O"),
            QStringLiteral("        Where (O.Product = P.Id) And (O.ProductUnits = U.Id) And "
                           "(O.BalanceYear = :PsRunYear)) AS Qnty"),
            QStringLiteral("From Product P"),
            QStringLiteral("Inner Join ProductUnits U On (U.Product = P.Id)"),
            QStringLiteral("Left Join ProductPrice X On (X.Product = P.Id) And (X.ProductUnits = U.Id) And "
                           "(X.PriceType = 19)"),
            QStringLiteral("Left Join productattr A On (A.product = P.Id) And (A.prodattrgroup = 3)"),
            QStringLiteral("Left Join ProdAttrCode C On (C.Id = A.prodattrcode)"),
            QStringLiteral("Left Join productattr AB On (AB.product = P.Id) And (AB.prodattrgroup = 5)"),
            QStringLiteral("Left Join ProdAttrCode D On (D.Id = AB.prodattrcode)"),
        };
    case 6:
    case 7:
    case 8:
    case 9:
        return manufacturingSelect(layout, dialect);
    // Layout 0, layout 5 and any unknown number use the same ProductView select as layout 2.
    default:
        return {QStringLiteral("Select P.Id, P.Code, P.ThaiName, P.Remark, P.ProductType, P.Picture1"),
                QStringLiteral("From ProductView P")};
    }
}

// Each text starts with "And" because it follows the Where written by buildProductSearch. None
// gives an empty string, which the caller skips. Goods excludes only S and M, so it includes R.
QString productTypeCondition(ProductTypeItem item) {
    switch (item) {
    case ProductTypeItem::Goods:
        return QStringLiteral("And (P.ProductType <> 'S') And (P.ProductType <> 'M')");
    case ProductTypeItem::Service:
        return QStringLiteral("And (P.ProductType = 'S')");
    case ProductTypeItem::Misc:
        return QStringLiteral("And (P.ProductType = 'M')");
    case ProductTypeItem::RawMaterial:
        return QStringLiteral("And (P.ProductType = 'R')");
    case ProductTypeItem::GoodsAndRaw:
        return QStringLiteral("And (P.ProductType In ('T','F','R','C','M'))");
    case ProductTypeItem::None:
        break;
    }
    return {};
}

// Ties the box name reported to the user, the column compared, and the parameter bound. text
// refers into the input, so the box must not outlive the ProductSearchInput it was made from.
struct SizeBox {
    const char* name;
    const char* column;
    const char* param;
    const QString& text;
};

// The W, L, H order decides which box refusedSize reports when several are wrong.
std::array<SizeBox, 3> sizeBoxes(const ProductSearchInput& in) {
    return {SizeBox{"Size_W", "P.Size_W", "PsSizeW", in.sizeW},
            SizeBox{"Size_L", "P.Size_L", "PsSizeL", in.sizeL},
            SizeBox{"Size_H", "P.Size_H", "PsSizeH", in.sizeH}};
}

// Both a ConversionError and a non-finite result (infinity, NaN) become nullopt, so refusedSize
// and buildProductSearch refuse exactly the same texts.
std::optional<double> sizeValue(const QString& text) {
    try {
        const double v = format::strToFloat(text);
        if (std::isfinite(v))
            return v;
    } catch (const format::ConversionError&) {
    }
    return std::nullopt;
}

} // namespace

// The mode is trimmed and upper-cased, so " b " gives Goods; "" gives None and "X" gives nullopt.
std::optional<ProductTypeItem> productTypeItemOf(const QString& mode) {
    const QString m = mode.trimmed().toUpper();
    if (m.isEmpty())
        return ProductTypeItem::None;
    if (m == QStringLiteral("P") || m == QStringLiteral("B"))
        return ProductTypeItem::Goods;
    if (m == QStringLiteral("S"))
        return ProductTypeItem::Service;
    if (m == QStringLiteral("M"))
        return ProductTypeItem::Misc;
    if (m == QStringLiteral("R"))
        return ProductTypeItem::RawMaterial;
    if (m == QStringLiteral("A"))
        return ProductTypeItem::GoodsAndRaw;
    return std::nullopt;
}

// Indexes the array by the enum value, which works because Goods through GoodsAndRaw are 0 to 4 in
// the order of modes; reordering either one means reordering both. Goods maps back to "P", so "B"
// does not survive a round trip.
QString productTypeModeOf(ProductTypeItem item) {
    static const char* const modes[] = {"P", "S", "M", "R", "A"};
    return item == ProductTypeItem::None ? QString() : QString::fromLatin1(modes[int(item)]);
}

// Trimmed and upper-cased first, so "s" gives "S", and an empty mode stays empty.
QString attributeGroupType(const QString& mode) {
    const QString m = mode.trimmed().toUpper();
    if (m == QStringLiteral("A") || m == QStringLiteral("P") || m == QStringLiteral("R") ||
        m == QStringLiteral("B"))
        return QStringLiteral("P");
    return m;
}

// Blank boxes are skipped; the first non-blank box that fails to parse is named. For example,
// sizeW "" and sizeL "abc" give "Size_L".
std::optional<QString> refusedSize(const ProductSearchInput& input) {
    for (const SizeBox& box : sizeBoxes(input))
        if (!box.text.trimmed().isEmpty() && !sizeValue(box.text))
            return QString::fromLatin1(box.name);
    return std::nullopt;
}

ProductSearchStatement buildProductSearch(const ProductSearchInput& in, const data::Dialect& dialect) {
    ProductSearchStatement st;
    QStringList& sql = st.lines;
    data::ParamList& params = st.params;
    sql = selectPart(in.layout, dialect);
    if (in.layout == 4)
        params.set(QStringLiteral("PsRunYear"), in.runYear);

    // kLikeEscape from SearchSql.h follows each placeholder. The code and name reach LIKE only as
    // parameters, shaped by likePrefix or likeContains.
    sql << QStringLiteral("Where (P.Code Like :PsCode%1) And (P.ThaiName Like :PsName%1)").arg(kLikeEscape);
    params.set(QStringLiteral("PsCode"), likePrefix(in.code));
    // Only method 1 searches for the name anywhere; every other value matches from the start.
    params.set(QStringLiteral("PsName"), in.method == 1 ? likeContains(in.name) : likePrefix(in.name));
    if (!in.showBlocked)
        sql << QStringLiteral("And (Coalesce(P.Blocked,'N') <> 'Y')");
    // A product without the flag is not a master code.
    sql << QStringLiteral("And (Coalesce(P.MasterCode,'N') = :PsMasterCode)");
    // An empty filter binds "N", so by default only products that are not master codes appear,
    // together with those whose flag is null.
    const QString master = in.masterCodeFilter.trimmed();
    params.set(QStringLiteral("PsMasterCode"), master.isEmpty() ? QStringLiteral("N") : master);

    if (const QString type = productTypeCondition(in.typeItem); !type.isEmpty())
        sql << type;
    // Each character other than a blank or a comma gets its own parameter. "T, F" binds :PsType1 =
    // 'T' and :PsType2 = 'F' and adds "P.ProductType In (:PsType1, :PsType2)". This is joined to
    // the radio-group condition with And, so a product must meet both.
    QStringList accepted;
    for (const QChar c : in.productTypeFilter) {
        if (c.isSpace() || c == u',')
            continue;
        const QString name = QStringLiteral("PsType%1").arg(accepted.size() + 1);
        params.set(name, QString(c));
        accepted << QLatin1Char(':') + name;
    }
    if (!accepted.isEmpty())
        sql << QStringLiteral("And (P.ProductType In (%1))").arg(accepted.join(QStringLiteral(", ")));

    // Compares each filled size for equality with the parsed double. A non-number throws here even
    // though refusedSize should already have stopped it.
    for (const SizeBox& box : sizeBoxes(in)) {
        if (box.text.trimmed().isEmpty())
            continue;
        const std::optional<double> value = sizeValue(box.text);
        if (!value)
            throw std::invalid_argument(std::string("product search: the size ") + box.name +
                                        " is not a number");
        sql << QStringLiteral("And (%1 = :%2)").arg(QLatin1String(box.column), QLatin1String(box.param));
        params.set(QLatin1String(box.param), *value);
    }
    // Ids of 0 or below put no limit on type or group.
    if (in.pTypeId > 0) {
        sql << QStringLiteral("And (P.PType = :PsPType)");
        params.set(QStringLiteral("PsPType"), in.pTypeId);
    }
    if (in.pGroupId > 0) {
        sql << QStringLiteral("And (P.PGroup = :PsPGroup)");
        params.set(QStringLiteral("PsPGroup"), in.pGroupId);
    }
    // The caller's text is wrapped in parentheses, so any Or inside it stays within this
    // condition. Its parameters are then copied into the statement's list.
    if (!in.attributes.text.trimmed().isEmpty()) {
        sql << QStringLiteral("And (") + in.attributes.text + QLatin1Char(')');
        for (int i = 0; i < in.attributes.params.count(); ++i)
            params.set(in.attributes.params.at(i).name, in.attributes.params.at(i).value);
    }
    // Limits the result to products whose group has code '0' and a product type other than 'S'.
    if (in.customerGoodsOnly)
        sql << QStringLiteral("And (P.ProductGroup In (Select G.Id From productgroup G "
                              "Where (G.Code = '0') And (Coalesce(G.ProductType,'') <> 'S')))");
    // Always orders by code, even for layouts 1 and 4, where a product repeats once per unit.
    sql << QStringLiteral("Order By P.Code");
    return st;
}

// col fills the English title and field through Latin-1 and the Thai title through s. Layouts 0 to
// 3 share the same three columns, while 5 and unknown layouts get only code and name. The name
// column's width changes per layout.
QVector<ProductSearchColumn> productSearchColumns(int layout) {
    const auto col = [](const char* field, const char* thai, const char* english, int width,
                        bool right = false) {
        return ProductSearchColumn{QString::fromLatin1(field), s(thai), QString::fromLatin1(english), width,
                                   right};
    };
    const ProductSearchColumn code = col("Code", "รหัส", "Code", 123);
    const auto name = [&](int width) { return col("ThaiName", "ชื่อสินค้า", "Name", width); };
    const ProductSearchColumn onhand = col("Onhand", "คงเหลือ", "On Hand", 100, true);
    const ProductSearchColumn inProduction = col("WorkOrderOH", "จำนวนระหว่างผลิต", "In Production", 100, true);
    const ProductSearchColumn backorder = col("Backorder", "จำนวนค้างส่ง", "Back Order", 100, true);
    switch (layout) {
    case 0:
    case 1:
    case 2:
    case 3:
        return {code, name(250), col("Remark", "หมายเหตุ", "Remark", 200)};
    case 4:
        return {code,
                name(250),
                col("Field01", "สำนักพิมพ์", "Publisher", 80),
                col("Field02", "หมวดหมู่", "Category", 80),
                col("Price", "ราคา", "Price", 70, true),
                col("UnitName", "หน่วย", "Unit", 50),
                col("Qnty", "คงเหลือ", "Stock", 70, true)};
    case 6:
        return {code,   name(350),    col("TechNicName2", "ชื่อเทคนิค2", "Technical Name 2", 150, true),
                onhand, inProduction, backorder};
    case 7:
        return {code,     name(350),    col("TechNicName2", "ชื่อเทคนิค2", "Technical Name 2", 100, true),
                onhand,   inProduction, col("PreIsQty", "จองเบิกใช้", "Reserved to Issue", 100, true),
                backorder};
    case 8:
        return {code,
                name(150),
                onhand,
                inProduction,
                backorder,
                col("WKIsQty", "จำนวนจองวัตถุดิบ", "Material Reserved", 100, true),
                col("OH_WKIsQty", "คงเหลือลบยอดจองวัตถุดิบ", "On Hand less Reserved", 150, true),
                col("TechNicName2", "ชื่อเทคนิค2", "Technical Name 2", 100, true)};
    case 9:
        return {code,      name(350),
                onhand,    col("BackSendOrder", "จำนวนค้างรับ", "On Order", 100, true),
                backorder, col("ProdRemark", "หมายเหตุ", "Remark", 100, true)};
    default:
        return {code, name(250)};
    }
}

// Covers the same layouts, 6 to 9, that selectPart sends to manufacturingSelect.
bool layoutShowsWorkOrders(int layout) {
    return layout >= 6 && layout <= 9;
}

// Example: the path "C:\Pics\" and the picture "\a.jpg" become "C:/Pics" and "a.jpg" after the
// separators are rewritten and trimmed, then are joined as "C:/Pics/a.jpg". The length check runs
// on the trimmed name, before any separators are rewritten.
QString pictureFile(const QString& picturePath, const QString& picture) {
    QString name = picture.trimmed();
    if (name.size() < 4)
        return {};
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString dir = picturePath.trimmed();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (dir.isEmpty())
        return name;
    // Stops at one character, so a root "/" survives; the join below then avoids doubling the
    // separator, giving "/a.jpg".
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

} // namespace zelt::lookup
