/*
 * Turns a computed ImportCostSheet into three things: the grid columns, the rows of the in-memory
 * CostTable and the footer sums as text. The three are matched by field name. The columns, the
 * table's fields and the footer keys use the same names, and the window joins them on those names.
 * Renaming a field in one place but not the others leaves that column without data or without a
 * sum.
 */
#include "imports/CostSheetView.h"

#include "platform/data/MemoryTable.h"
#include "platform/format/FloatFormat.h"

namespace zelt::imports {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// For example, 1234.5 becomes "1,234.50".
QString money(double value) {
    return format::formatFloat(u"#,##0.00", value);
}

} // namespace

QVector<CostColumn> costColumns(const QString& currencyCode, bool english) {
    // The code is appended without a space. With "USD", the English Price title becomes
    // "Price(USD)".
    const QString currency = QStringLiteral("(") + currencyCode + QStringLiteral(")");
    const auto t = [english](const char* thai, const char* eng) {
        return english ? QString::fromLatin1(eng) : s(thai);
    };
    return {
        {QStringLiteral("Code"), 10, t("รหัส", "Code")},
        {QStringLiteral("ThaiName"), 30, t("ชื่อสินค้า", "Product Name")},
        {QStringLiteral("Quantity"), 10, t("จำนวน", "Qnty")},
        {QStringLiteral("Price"), 8, t("ราคา/หน่วย", "Price") + currency},
        {QStringLiteral("Total"), 12, t("รวมเงิน", "Total") + currency},
        {QStringLiteral("Baht"), 12, t("รวมเงิน(บาท)", "Total (Baht)")},
        {QStringLiteral("Duty"), 12, t("อากร", "Duty")},
        {QStringLiteral("Expense"), 10, t("ค่าใช้จ่าย", "Expense")},
        {QStringLiteral("TotalCost"), 12, t("ราคารวม", "Total Cost")},
        {QStringLiteral("Cost"), 10, t("ต้นทุน/หน่วย(บาท)", "Cost/Unit (Baht)")},
    };
}

// The table is closed and its fields cleared before they are declared again, so the same table can
// be filled once for each show.
void fillCostTable(data::MemoryTable& table, const ImportCostSheet& sheet) {
    table.close();
    table.clearFields();
    table.addField(QStringLiteral("Code"), data::ValueKind::Text, 30);
    // Long enough for a whole product name: the printed sheet never cuts it.
    table.addField(QStringLiteral("ThaiName"), data::ValueKind::Text, 250);
    // Every numeric column is stored as Float, Quantity included.
    for (const char* f : {"Quantity", "Price", "Total", "Baht", "Duty", "Expense", "TotalCost", "Cost"})
        table.addField(QString::fromLatin1(f), data::ValueKind::Float);
    table.open();
    for (const ImportCostRow& r : sheet.rows) {
        table.append();
        table.setValue(QStringLiteral("Code"), r.code);
        table.setValue(QStringLiteral("ThaiName"), r.thaiName);
        table.setValue(QStringLiteral("Quantity"), r.quantity);
        table.setValue(QStringLiteral("Price"), r.price);
        table.setValue(QStringLiteral("Total"), r.total);
        table.setValue(QStringLiteral("Baht"), r.baht);
        table.setValue(QStringLiteral("Duty"), r.duty);
        table.setValue(QStringLiteral("Expense"), r.expense);
        table.setValue(QStringLiteral("TotalCost"), r.totalCost);
        table.setValue(QStringLiteral("Cost"), r.cost);
        table.post();
    }
    // The table is left on its first row, but only when there is one.
    if (!table.isEmpty())
        table.first();
}

// A sheet with no rows gives an empty map, so every footer is blank. Code, ThaiName, Quantity,
// Price and Cost never get a sum. Total gets one only when sumTotal holds a value.
QHash<QString, QString> costFooters(const ImportCostSheet& sheet) {
    QHash<QString, QString> out;
    if (sheet.rows.empty())
        return out;
    if (sheet.sumTotal)
        out.insert(QStringLiteral("Total"), money(*sheet.sumTotal));
    out.insert(QStringLiteral("Baht"), money(sheet.sumBaht));
    out.insert(QStringLiteral("Duty"), money(sheet.sumDuty));
    out.insert(QStringLiteral("Expense"), money(sheet.sumExpense));
    out.insert(QStringLiteral("TotalCost"), money(sheet.sumTotalCost));
    return out;
}

} // namespace zelt::imports
