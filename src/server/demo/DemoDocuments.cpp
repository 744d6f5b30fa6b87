// A few documents of the demo company, so that the searches, the import and
// the landed cost have something to show: foreign orders in four currencies
// (one waiting for approval, one cancelled), an import shipment taken from
// the first order, the freight and clearing bills of its import lot, and a
// local order with VAT and discounts.

#include "server/demo/DemoSupport.h"

#include "platform/data/Database.h"
#include "server/Procedures.h"

#include <QVector>

#include <cmath>
#include <tuple>
#include <utility>

namespace zelt::server::demo {

namespace {

// Reserves the next number of a numbering code, as saving a document does.
QString takeNumber(data::Database& db, const QString& code, const QDate& date) {
    // Only the year of the date is passed on, so two documents dated in the same year draw from
    // the same sequence of the code, whatever their day.
    return nextDocumentNo(db, code, date.year());
}

// The date daysBack days before the demo's today for runYear, but never earlier than the first
// open day. If today minus 40 days falls before the year opens, an order with daysBack 40 is dated
// on the open day instead.
QDate documentDate(int runYear, int daysBack) {
    const QDate date = demoToday(runYear).addDays(-daysBack);
    const QDate open = firstOpenDay(runYear);
    return date < open ? open : date;
}

// A product's unit by its name: its id and the smallest units it holds.
std::pair<int, int> unitOf(data::Database& db, int product, const QString& unitName) {
    // Finds the unit by product and unit name, then reads its Fraction with a second query on the
    // id it found.
    const int unit =
        db.scalar(u"SELECT Id FROM ProductUnits WHERE Product = :Product AND UnitName = :UnitName"_s,
                  {{u"Product"_s, product}, {u"UnitName"_s, unitName}})
            .toInt();
    return {unit,
            db.scalar(u"SELECT Fraction FROM ProductUnits WHERE Id = :Id"_s, {{u"Id"_s, unit}}).toInt()};
}

// One line of a foreign order as written in the table of loadDemoDocuments. The product code and
// unit name are resolved to ids when the order is written.
struct Line {
    const char* product;
    const char* unit;
    double quantity;
    // Text such as "5%" or empty. addOrder reads only a trailing % and treats anything else as no
    // discount.
    const char* discount;
};

// One foreign order. daysBack places the order date before today, and shipDays sets the ship date
// after the order date. approved and cancelled become the Y/N columns Approved and DelFlag of the
// header.
struct Order {
    const char* vendor;
    int daysBack;
    int shipDays;
    const char* proforma;
    const char* reference;
    const char* remark;
    const char* paidType; // "T" transfer, "X" other (letter of credit)
    bool approved;
    bool cancelled;
    QVector<Line> lines;
};

// What addOrder keeps of each saved line for the shipments. id is the FrPoDt row that ImDt points
// back to; total is the discounted line amount in the order's currency.
struct SavedLine {
    int id;
    int product;
    int unit;
    int fraction;
    int warehouse;
    double quantity;
    double total;
};

// Writes one foreign order; returns its lines.
QVector<SavedLine> addOrder(data::Database& db, int runYear, const Order& order, int& headerId) {
    // The ship date is the order date plus shipDays; with an order 40 days back and shipDays 30,
    // it falls 10 days before today unless the order date was clamped.
    const QDate date = documentDate(runYear, order.daysBack);
    const QDate ship = date.addDays(order.shipDays);
    const int vendor = idOf(db, u"FrVendor"_s, u8(order.vendor));
    // Currency and due days come from the vendor, so the order is in the vendor's currency and
    // carries the vendor's credit days.
    const QVariant currency =
        db.scalar(u"SELECT Currency FROM FrVendor WHERE Id = :Id"_s, {{u"Id"_s, vendor}});
    const int dueDays =
        db.scalar(u"SELECT DueDays FROM FrVendor WHERE Id = :Id"_s, {{u"Id"_s, vendor}}).toInt();
    // Foreign orders use tax code V0 at rate 0, which is why the header's Total equals its
    // NoTaxAmt and every tax amount is 0.
    const int tax = idOf(db, u"Tax"_s, u"V0"_s);
    const QString number = takeNumber(db, u"FRPO-P"_s, date);

    // Every line is priced before anything is written, because the header needs the summed total
    // and is inserted before its lines.
    struct Priced {
        Line line;
        int product, unit, fraction, warehouse;
        double price, gross, total;
    };
    QVector<Priced> priced;
    double sum = 0;
    for (const Line& l : order.lines) {
        Priced p{l, 0, 0, 0, 0, 0, 0, 0};
        p.product = idOf(db, u"Product"_s, u8(l.product));
        std::tie(p.unit, p.fraction) = unitOf(db, p.product, u8(l.unit));
        p.warehouse =
            db.scalar(u"SELECT DefaultWh FROM Product WHERE Id = :Id"_s, {{u"Id"_s, p.product}}).toInt();
        // The price is the one the PartSource row gives for this vendor and this exact unit, so
        // the quantity is counted in that unit, not in the smallest one.
        p.price = db.scalar(u"SELECT Price FROM PartSource WHERE ProductUnits = :Unit AND Vendor = :Vendor"_s,
                            {{u"Unit"_s, p.unit}, {u"Vendor"_s, vendor}})
                      .toDouble();
        p.gross = l.quantity * p.price;
        const QString discount = u8(l.discount);
        // "5%" gives 5.0, and "" gives 0.0.
        const double percent = discount.endsWith(u'%') ? discount.chopped(1).toDouble() : 0.0;
        // Example: 12 units at 250.00 with "5%" give a gross of 3000.00 and a total of round2(3000
        // × 95 / 100) = 2850.00.
        p.total = round2(p.gross * (100.0 - percent) / 100.0);
        sum += p.total;
        priced << p;
    }
    // The line totals are already rounded to cents; rounding the sum again drops the
    // floating-point residue left over from adding them.
    sum = round2(sum);

    headerId = insertRow(db, u"FrPoHd"_s,
                         {{u"DelFlag"_s, order.cancelled ? u"Y"_s : u"N"_s},
                          {u"PoType"_s, u"P"_s},
                          {u"PoNo"_s, number},
                          {u"PoDate"_s, date},
                          {u"CanUseTax"_s, u"Y"_s},
                          {u"FrVendor"_s, vendor},
                          {u"Department"_s, miscId(db, u"DEPARTMENT"_s, u"IMP"_s)},
                          {u"TaxCode"_s, tax},
                          {u"TaxRate"_s, 0.0},
                          {u"Price_IE"_s, u"E"_s},
                          {u"ShipDate"_s, ship},
                          {u"CreditDays"_s, dueDays},
                          {u"Reference"_s, u8(order.reference)},
                          {u"Remark"_s, u8(order.remark)},
                          {u"NoTaxAmt"_s, sum},
                          {u"TaxAmt"_s, 0.0},
                          {u"TaxTotal"_s, 0.0},
                          {u"TaxCal"_s, 0.0},
                          {u"Total"_s, sum},
                          {u"DiscRate1"_s, 0.0},
                          {u"DiscRate2"_s, 0.0},
                          {u"DiscRate3"_s, 0.0},
                          {u"DiscAmt1"_s, 0.0},
                          {u"DiscAmt2"_s, 0.0},
                          {u"DiscAmt3"_s, 0.0},
                          {u"Clear"_s, u"N"_s},
                          {u"Posted"_s, u"N"_s},
                          {u"Imported"_s, u"N"_s},
                          {u"PaidType"_s, u8(order.paidType)},
                          {u"Currency"_s, currency},
                          {u"Approved"_s, order.approved ? u"Y"_s : u"N"_s},
                          {u"ProformaNo"_s, u8(order.proforma)}});

    // Lines are numbered from 1 in the order of order.lines, and the returned vector keeps that
    // order, which is the order Shipment.first and count index.
    QVector<SavedLine> saved;
    int recNo = 0;
    for (const Priced& p : priced) {
        // BackOrder is counted in smallest units: 3 boxes of fraction 10 give 30. DiscountAmt is
        // the rounded gross minus the total, so the example above gives 3000.00 − 2850.00 =
        // 150.00.
        const int id = insertRow(db, u"FrPoDt"_s,
                                 {{u"FrPoHd"_s, headerId},
                                  {u"PoRecNo"_s, ++recNo},
                                  {u"PoDate"_s, date},
                                  {u"Product"_s, p.product},
                                  {u"TaxCode"_s, tax},
                                  {u"TaxRate"_s, 0.0},
                                  {u"ProductUnits"_s, p.unit},
                                  {u"ShipDate"_s, ship},
                                  {u"Warehouse"_s, p.warehouse},
                                  {u"Quantity"_s, p.line.quantity},
                                  {u"Received"_s, 0.0},
                                  {u"BackOrder"_s, p.line.quantity * p.fraction},
                                  {u"Fraction"_s, p.fraction},
                                  {u"Price"_s, p.price},
                                  {u"Discount"_s, u8(p.line.discount)},
                                  {u"DiscountAmt"_s, round2(p.gross) - p.total},
                                  {u"ProductAmount"_s, p.total},
                                  {u"Total"_s, p.total},
                                  {u"Clear"_s, u"N"_s}});
        saved << SavedLine{id, p.product, p.unit, p.fraction, p.warehouse, p.line.quantity, p.total};
    }
    return saved;
}

// A shipment of an order's lines [first, first + count) into the demo lot,
// at the latest rate of the order's currency times rateFactor (each shipment
// is cleared at its own day's rate). The lines fall into dutyClasses duty
// classes, 5 % and 10 % of their value in baht; a cancelled shipment
// (cancelled) keeps its lines and duty rows.
struct Shipment {
    // first and count select lines of the order's SavedLine vector; every index in [first, first +
    // count) must exist in it.
    int first;
    int count;
    int daysBack;
    // Multiplies the currency's latest purchase rate, so a shipment can be cleared at a slightly
    // different rate than the others.
    double rateFactor;
    // addImport holds two class slots, so the shipments written here use 1 or 2.
    int dutyClasses;
    bool cancelled;
    const char* remark;
};

// Writes the ImHd header, then one ImDuty row per class, then one ImDt row per line. The duty rows
// come before the lines because each line stores the id of its class's duty row.
void addImport(data::Database& db, int runYear, int orderId, const QVector<SavedLine>& lines,
               const Shipment& s) {
    const QDate date = documentDate(runYear, s.daysBack);
    const QString number = takeNumber(db, u"IMPORT"_s, date);
    const data::ParamList order{{u"Id"_s, orderId}};
    // Vendor and currency are copied from the order header, not looked up again from the vendor.
    const QVariant vendor = db.scalar(u"SELECT FrVendor FROM FrPoHd WHERE ID = :Id"_s, order);
    const QVariant currency = db.scalar(u"SELECT Currency FROM FrPoHd WHERE ID = :Id"_s, order);
    // Sorting by ExchangeDate descending puts the newest rate first. Example: a rate of 36.00 with
    // rateFactor 1.012 gives 36.432.
    const double rate =
        db.scalar(u"SELECT PurcRate FROM CurrencyEx WHERE Currency = :Currency ORDER BY ExchangeDate DESC"_s,
                  {{u"Currency"_s, currency}})
            .toDouble() *
        s.rateFactor;
    // The header total stays in the order's currency; only the duty rows convert to baht.
    double total = 0;
    for (int i = s.first; i < s.first + s.count; ++i)
        total += lines[i].total;
    const int header =
        insertRow(db, u"ImHd"_s,
                  {{u"DelFlag"_s, s.cancelled ? u"Y"_s : u"N"_s},
                   {u"ImNo"_s, number},
                   {u"ImDate"_s, date},
                   {u"ImportLotNo"_s, idOf(db, u"ImportLotNo"_s, u"IL"_s + buddhistYY(runYear) + u"-001"_s)},
                   {u"FrVendor"_s, vendor},
                   {u"TransportNo"_s, u"ONEYNGOB%1700421"_s.arg(buddhistYY(runYear))},
                   {u"Currency"_s, currency},
                   {u"ExchangeRate"_s, rate},
                   {u"DueDate"_s, date},
                   {u"Warehouse"_s, idOf(db, u"Warehouse"_s, u"WH03"_s)},
                   {u"Remark"_s, u8(s.remark)},
                   {u"Total"_s, round2(total)},
                   {u"Clear"_s, u"N"_s},
                   {u"PaidAmount"_s, 0.0},
                   {u"Posted"_s, u"N"_s},
                   {u"Imported"_s, u"N"_s},
                   {u"BeginBalance"_s, u"N"_s}});
    // Duty class 1, ball bearings (HS 8482.10): 5 % of the value in baht;
    // class 2, bearing housings (HS 8483.20): 10 %.
    double classTotal[2] = {0, 0};
    for (int i = s.first; i < s.first + s.count; ++i)
        classTotal[(i - s.first) % s.dutyClasses] += lines[i].total;
    int duty[2] = {0, 0};
    // Each class's duty is its total × rate × 5 % for the first class and 10 % for the second.
    // Example: 1000.00 × 36.432 × 0.10 = 3643.20.
    for (int k = 0; k < s.dutyClasses; ++k)
        duty[k] = insertRow(db, u"ImDuty"_s,
                            {{u"ImHd"_s, header},
                             {u"DutyNo"_s, k + 1},
                             {u"Total"_s, round2(classTotal[k] * rate * (k == 0 ? 0.05 : 0.10))}});
    // ImRecNo restarts at 1 for each shipment. Each line links to its order line through PoDt and
    // to its class's duty row by the same turn-taking as above. Cost is written as 0.
    for (int i = s.first; i < s.first + s.count; ++i) {
        const SavedLine& l = lines[i];
        insertRow(db, u"ImDt"_s,
                  {{u"ImHd"_s, header},
                   {u"ImRecNo"_s, i - s.first + 1},
                   {u"ImDate"_s, date},
                   {u"PoDt"_s, l.id},
                   {u"Product"_s, l.product},
                   {u"ProductUnits"_s, l.unit},
                   {u"Warehouse"_s, idOf(db, u"Warehouse"_s, u"WH03"_s)},
                   {u"ImDuty"_s, duty[(i - s.first) % s.dutyClasses]},
                   {u"Quantity"_s, l.quantity},
                   {u"Fraction"_s, l.fraction},
                   {u"Cost"_s, 0.0},
                   {u"Total"_s, l.total}});
    }
}

// A payment of the foreign-payables module booked on the demo lot: one line
// per charge with its withholding tax.
void addLotPayment(data::Database& db, int runYear, const char* vendorCode,
                   std::initializer_list<std::pair<const char*, double>> charges, double taxRate) {
    // Always dated four days back. The number PD<yy>-0001 is built directly, not reserved with
    // takeNumber.
    const QDate date = documentDate(runYear, 4);
    const int header =
        insertRow(db, u"frmiscpdhd"_s,
                  {{u"pdno"_s, u"PD%1-0001"_s.arg(buddhistYY(runYear))},
                   {u"pddate"_s, date},
                   {u"vendor"_s, idOf(db, u"Vendor"_s, u8(vendorCode))},
                   {u"importlotno"_s, idOf(db, u"ImportLotNo"_s, u"IL"_s + buddhistYY(runYear) + u"-001"_s)},
                   {u"delflag"_s, u"N"_s}});
    // Each charge's tax is its amount × taxRate, rounded: 2500.00 × 0.03 gives 75.00.
    for (const auto& [description, amount] : charges)
        insertRow(db, u"frmiscpddt"_s,
                  {{u"frmiscpdhd"_s, header},
                   {u"description"_s, u8(description)},
                   {u"paidamount"_s, amount},
                   {u"taxamount"_s, round2(amount * taxRate)}});
}

// A service product code and its amount, billed as quantity 1 at that price.
struct Charge {
    const char* product;
    double amount;
};

// An import-expense bill with VAT 7 % on every line: a credit receipt
// ("Mr") or a cash purchase ("Pc") of kind "S", booked on an import lot, in
// baht or in a foreign currency at its rate.
void addExpenseBill(data::Database& db, int runYear, bool credit, const char* vendorCode,
                    const QString& taxInvoice, std::initializer_list<Charge> charges,
                    const QString& currency = u"THB"_s, double rate = 1.0) {
    // t prefixes the table and column names: a credit bill goes to MrHd/MrDt with MrNo, MrDate and
    // so on, and a cash bill goes to PcHd/PcDt.
    const QString t = credit ? u"Mr"_s : u"Pc"_s;
    // Credit bills are dated nine days back and numbered under MR-S; cash bills are dated eight
    // days back and numbered under PC-S.
    const QDate date = documentDate(runYear, credit ? 9 : 8);
    const QString number = takeNumber(db, credit ? u"MR-S"_s : u"PC-S"_s, date);
    const int vendor = idOf(db, u"Vendor"_s, u8(vendorCode));
    const int vat = idOf(db, u"Tax"_s, u"V7"_s);
    const int warehouse = idOf(db, u"Warehouse"_s, u"WH01"_s);
    double goods = 0;
    for (const Charge& c : charges)
        goods += c.amount;
    // Example: the freight bill's 18500 + 4200 + 6500 = 29200.00 gives a tax of 2044.00 and a
    // Total of 31244.00.
    const double tax = round2(goods * 7.0 / 100.0);
    // Every line is taxed, so TaxAmt holds the taxable sum and NoTaxAmt is 0. Amounts stay in the
    // bill's currency, and CurrencyId with Rate record which currency and rate.
    data::ParamList header{
        {t + u"Type"_s, u"S"_s},
        {u"DelFlag"_s, u"N"_s},
        {t + u"No"_s, number},
        {t + u"Date"_s, date},
        {u"ImportLotNo"_s, idOf(db, u"ImportLotNo"_s, u"IL"_s + buddhistYY(runYear) + u"-001"_s)},
        {t + u"TaxNo"_s, taxInvoice},
        {t + u"TaxDate"_s, date},
        {t + u"PrintTaxDate"_s, date},
        {u"Department"_s, miscId(db, u"DEPARTMENT"_s, u"IMP"_s)},
        {u"PoHd"_s, 0},
        {u"Vendor"_s, vendor},
        {u"TaxCode"_s, vat},
        {u"TaxRate"_s, 7.0},
        {u"Price_IE"_s, u"E"_s},
        {u"Warehouse"_s, warehouse},
        {u"Reference"_s, u"ONEYNGOB%1700421"_s.arg(buddhistYY(runYear))},
        {u"Remark"_s, u8("ค่าใช้จ่ายนำเข้าตลับลูกปืน Tokai Bearing")},
        {u"NoTaxAmt"_s, 0.0},
        {u"TaxAmt"_s, goods},
        {u"TaxCal"_s, tax},
        {u"TaxTotal"_s, tax},
        {u"Total"_s, round2(goods + tax)},
        {u"CanUseTax"_s, u"Y"_s},
        {u"Posted"_s, u"N"_s},
        {u"Imported"_s, u"N"_s},
        {u"BeginBalance"_s, u"N"_s},
        {u"Transfer"_s, u"N"_s},
        {u"PrepaidAmount"_s, 0.0},
        {u"SubType"_s, u"S"_s},
        {u"NotCutStock"_s, u"N"_s},
        {u"Printed"_s, u"N"_s},
        {u"CurrencyId"_s, miscId(db, u"CURRENCY"_s, currency)},
        {u"Rate"_s, rate}};
    // Only credit bills get due days and payment state, taken from the vendor's DueDays; a cash
    // bill is written without these columns.
    if (credit) {
        const int dueDays =
            db.scalar(u"SELECT DueDays FROM Vendor WHERE Id = :Id"_s, {{u"Id"_s, vendor}}).toInt();
        header.set(u"DueDays"_s, dueDays);
        header.set(u"DueDate"_s, date.addDays(dueDays));
        header.set(u"Clear"_s, u"N"_s);
        header.set(u"PaidAmount"_s, 0.0);
    }
    const int id = insertRow(db, t + u"Hd"_s, header);
    int recNo = 0;
    for (const Charge& c : charges) {
        const int product = idOf(db, u"Product"_s, u8(c.product));
        // No unit name is given, so the line uses a unit of the product as the query returns it,
        // with Fraction written as 1.
        const QVariant unit =
            db.scalar(u"SELECT Id FROM ProductUnits WHERE Product = :Id"_s, {{u"Id"_s, product}});
        insertRow(db, t + u"Dt"_s,
                  {{t + u"Hd"_s, id},
                   {t + u"RecNo"_s, ++recNo},
                   {t + u"Date"_s, date},
                   {u"PoDt"_s, 0},
                   {u"Product"_s, product},
                   {u"ProductUnits"_s, unit},
                   {u"Fraction"_s, 1},
                   {u"TaxCode"_s, vat},
                   {u"TaxRate"_s, 7.0},
                   {u"Warehouse"_s, warehouse},
                   {u"Quantity"_s, 1.0},
                   {u"Price"_s, c.amount},
                   {u"DiscountAmt"_s, 0.0},
                   {u"ProductAmount"_s, c.amount},
                   {u"Total"_s, c.amount},
                   {u"Cost"_s, c.amount}});
    }
}

// A local order of lubricants with VAT 7 % on top of the prices, a line
// discount and a trade discount on the whole order, delivered to the
// lubricant store.
void addLocalOrder(data::Database& db, int runYear) {
    // percent is the numeric form of the discount text and is used in every calculation; discount
    // is only stored as text.
    struct LocalLine {
        const char* product;
        const char* unit;
        double quantity;
        double price;
        const char* discount;
        double percent;
    };
    const LocalLine lines[] = {{"LUB-HYD-46", "ถัง", 10, 1150.00, "", 0},
                               {"LUB-GEAR-220", "ถัง", 4, 1480.00, "5%", 5},
                               {"LUB-GRS-EP2", "ถัง", 6, 1620.00, "", 0}};
    const QDate date = documentDate(runYear, 3);
    const QDate ship = date.addDays(7);
    const int vendor = idOf(db, u"Vendor"_s, u"V-TLB"_s);
    const int vat = idOf(db, u"Tax"_s, u"V7"_s);
    double sum = 0;
    for (const LocalLine& l : lines)
        sum += round2(l.quantity * l.price * (100.0 - l.percent) / 100.0);
    // The 2 % trade discount applies to the whole order, so 26844.00 gives 536.88 and goods of
    // 26307.12. The line totals therefore add up to sum, not to goods.
    const double tradeDiscount = round2(sum * 2.0 / 100.0);
    const double goods = round2(sum - tradeDiscount);
    // 26307.12 × 7 % = 1841.4984, rounded to 1841.50, for a Total of 28148.62.
    const double tax = round2(goods * 7.0 / 100.0);
    const int header = insertRow(db, u"PoHd"_s,
                                 {{u"DelFlag"_s, u"N"_s},
                                  {u"PoType"_s, u"P"_s},
                                  {u"PoNo"_s, takeNumber(db, u"PO-P"_s, date)},
                                  {u"PoDate"_s, date},
                                  {u"Printed"_s, u"N"_s},
                                  {u"Vendor"_s, vendor},
                                  {u"Department"_s, miscId(db, u"DEPARTMENT"_s, u"IMP"_s)},
                                  {u"TaxCode"_s, vat},
                                  {u"TaxRate"_s, 7.0},
                                  {u"Price_IE"_s, u"E"_s},
                                  {u"ShipDate"_s, ship},
                                  {u"CreditDays"_s, 30},
                                  {u"Reference"_s, u"QT-TLB-%1/0412"_s.arg(buddhistYY(runYear))},
                                  {u"Remark"_s, u8("กรุณาแนบใบรับรองผลวิเคราะห์ (COA) ทุกล็อตที่จัดส่ง")},
                                  {u"NoTaxAmt"_s, 0.0},
                                  {u"TaxAmt"_s, goods},
                                  {u"TaxCal"_s, tax},
                                  {u"TaxTotal"_s, tax},
                                  {u"Total"_s, round2(goods + tax)},
                                  {u"DiscName1"_s, u8("ส่วนลดการค้า")},
                                  {u"DiscRate1"_s, 2.0},
                                  {u"DiscAmt1"_s, tradeDiscount},
                                  {u"DiscRate2"_s, 0.0},
                                  {u"DiscAmt2"_s, 0.0},
                                  {u"DiscRate3"_s, 0.0},
                                  {u"DiscAmt3"_s, 0.0},
                                  {u"Clear"_s, u"N"_s},
                                  {u"Posted"_s, u"N"_s},
                                  {u"Imported"_s, u"N"_s},
                                  {u"PaidType"_s, u"T"_s},
                                  {u"Approved"_s, u"Y"_s},
                                  {u"CanUseTax"_s, u"Y"_s},
                                  {u"AttnName"_s, u8("คุณนภา แก้วมณี")},
                                  {u"SubType"_s, u"P"_s}});
    // The ship-to address row belongs to the header through its id.
    insertPlain(db, u"PoShip"_s,
                {{u"PoHd"_s, header},
                 {u"ShipAddr1"_s, u8("คลังน้ำมันหล่อลื่น (WH02) บริษัท เดโม่ อินดัสเทรียล ซัพพลาย จำกัด")},
                 {u"ShipAddr2"_s, u8("เลขที่ 99 หมู่ 4 ถนนบางนา-ตราด กม. 23 ตำบลบางเสาธง")},
                 {u"ShipAddr3"_s, u8("อำเภอบางเสาธง")},
                 {u"Province"_s, miscId(db, u"CITY"_s, u"SPK"_s)},
                 {u"ZipCode"_s, u"10570"_s},
                 {u"PhoneNo"_s, u"0-2315-9900"_s}});
    int recNo = 0;
    for (const LocalLine& l : lines) {
        const int product = idOf(db, u"Product"_s, u8(l.product));
        const auto [unit, fraction] = unitOf(db, product, u8(l.unit));
        // Each line repeats the per-line calculation from the sum above. DiscountAmt for
        // LUB-GEAR-220 is 5920.00 − 5624.00 = 296.00.
        const double gross = round2(l.quantity * l.price);
        const double total = round2(gross * (100.0 - l.percent) / 100.0);
        insertRow(db, u"PoDt"_s,
                  {{u"PoHd"_s, header},
                   {u"PoRecNo"_s, ++recNo},
                   {u"PoDate"_s, date},
                   {u"Product"_s, product},
                   {u"TaxCode"_s, vat},
                   {u"TaxRate"_s, 7.0},
                   {u"ProductUnits"_s, unit},
                   {u"ShipDate"_s, ship},
                   {u"Warehouse"_s, idOf(db, u"Warehouse"_s, u"WH02"_s)},
                   {u"Quantity"_s, l.quantity},
                   {u"Received"_s, 0.0},
                   {u"BackOrder"_s, l.quantity * fraction},
                   {u"Fraction"_s, fraction},
                   {u"Price"_s, l.price},
                   {u"Discount"_s, u8(l.discount)},
                   {u"DiscountAmt"_s, gross - total},
                   {u"ProductAmount"_s, total},
                   {u"Total"_s, total},
                   {u"Clear"_s, u"N"_s}});
    }
}

} // namespace

// Writes the five orders in array order and keeps the id and lines of the first one. It then
// writes three shipments of that order, three expense bills, the local order and the lot payment.
// The shipments, bills and payment are all booked on lot IL<yy>-001 and look up vendors, products,
// units, prices and warehouses by code.
void loadDemoDocuments(data::Database& db, int runYear) {
    const QString yy = buddhistYY(runYear);
    const char* fob = "ส่งสินค้าทางเรือ FOB ท่าเรือต้นทาง";
    // In the order they were entered, which is the order of their numbers.
    const Order orders[] = {
        {"JP-TKB",
         40,
         30,
         "TB-PI-2611-0274",
         "REQ-ENG-118",
         fob,
         "T",
         true,
         false,
         {{"BRG-6204ZZ", "ลัง", 10, ""},
          {"BRG-6205-2RS", "ลัง", 8, ""},
          {"BRG-22210E", "ตัว", 12, "5%"},
          {"BRG-UCP205", "กล่อง", 3, ""}}},
        {"US-MWH",
         33,
         45,
         "MWH-Q-58812",
         "REQ-ENG-121",
         "ชำระเงินโดยการโอน (T/T) ภายใน 30 วันนับจากวันที่ใน B/L",
         "T",
         true,
         false,
         {{"HYD-PMP-A10", "เครื่อง", 2, ""},
          {"HYD-VLV-4WE6", "กล่อง", 2, ""},
          {"HYD-HOSE-R2-12", "ม้วน", 4, "2%"},
          {"HYD-FIT-JIC12", "ลัง", 2, ""},
          {"HYD-FLT-RE10", "กล่อง", 5, ""}}},
        {"SG-SIS",
         15,
         14,
         "SIS-SO-88214",
         "REQ-WH-045",
         "ชำระเงินโดยเปิด L/C at sight",
         "X",
         true,
         false,
         {{"LUB-HYD-46", "ดรัม", 4, ""}, {"LUB-GRS-EP2", "ถัง", 10, ""}, {"FST-HB-M10X40", "ลัง", 5, "5%"}}},
        {"DE-SWS",
         6,
         21,
         "SWS-AB-2025-3318",
         "",
         "ส่งสินค้าทางอากาศ ผ่านท่าอากาศยานสุวรรณภูมิ",
         "T",
         false,
         false,
         {{"SEN-IND-M12", "กล่อง", 10, ""},
          {"SEN-PHO-DIF", "กล่อง", 4, ""},
          {"SEN-PRS-10B", "ตัว", 6, ""},
          {"SEN-CAB-M12-5", "ลัง", 2, "3%"}}},
        // Entered twice by mistake; the copy was cancelled.
        {"CN-NDP",
         20,
         25,
         "DH20251118-07",
         "",
         fob,
         "T",
         true,
         true,
         {{"PNU-CYL-3250", "กล่อง", 5, ""}, {"PNU-VLV-52", "กล่อง", 5, ""}, {"PNU-TUBE-8", "ม้วน", 10, ""}}},
    };
    // firstOrder stays 0 until the first order is written, so only the first order's id and lines
    // are kept.
    QVector<SavedLine> firstLines;
    int firstOrder = 0;
    for (const Order& order : orders) {
        int id = 0;
        const QVector<SavedLine> lines = addOrder(db, runYear, order, id);
        if (firstOrder == 0) {
            firstOrder = id;
            firstLines = lines;
        }
    }
    // The ball bearings of the first order have arrived; the rest follow.
    addImport(db, runYear, firstOrder, firstLines,
              {0, 2, 12, 1.0, 1, false, "ตลับลูกปืนชุดแรก เรือ ONE Harmony ถึงท่าเรือแหลมฉบัง"});
    // The rest of the order a week later at that day's rate, bearings and
    // housings in two duty classes; it was first keyed in twice, the copy
    // cancelled.
    const Shipment second{2, 2, 5, 1.012, 2, false, "ตลับลูกปืนชุดที่สอง เรือ Wan Hai 305"};
    addImport(db, runYear, firstOrder, firstLines, second);
    // The copy repeats the same lines, date and rate but has DelFlag Y, and it reserves its own
    // IMPORT number after the second shipment's.
    Shipment copy = second;
    copy.cancelled = true;
    addImport(db, runYear, firstOrder, firstLines, copy);
    // A credit bill for sea freight, handling and trucking, then a cash bill for customs clearing
    // and trucking, both in baht.
    addExpenseBill(db, runYear, true, "F-LCS", u"LCS-IV%1-01587"_s.arg(yy),
                   {{"SV-FRT-SEA", 18500.00}, {"SV-THC", 4200.00}, {"SV-TRK-LCB", 6500.00}});
    addExpenseBill(db, runYear, false, "C-TCB", u"TCB-%1-7741"_s.arg(yy),
                   {{"SV-CUS-CLR", 3500.00}, {"SV-TRK-LCB", 1200.00}});
    // The shipping line's documentation fee, billed in dollars at the day's rate.
    addExpenseBill(db, runYear, true, "F-LCS", u"LCS-USD-%1-0093"_s.arg(yy), {{"SV-THC", 85.00}}, u"USD"_s,
                   34.1275);
    // Written after the import documents, so its PO-P number and the lot payment do not affect the
    // numbers drawn above.
    addLocalOrder(db, runYear);
    // Two charges with 3 % tax each: 2500.00 gives 75.00, and 1800.00 gives 54.00.
    addLotPayment(db, runYear, "C-TCB", {{"ค่าตรวจปล่อยสินค้า", 2500.00}, {"ค่าฝากสินค้าท่าเรือ", 1800.00}}, 0.03);
}

} // namespace zelt::server::demo
