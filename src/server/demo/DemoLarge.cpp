// Volume for the benchmarks: a company that has traded for years, with
// 100,000 products (three units each, bar codes and a vendor part code),
// 10,000 foreign and 10,000 local vendors, and 50,000 foreign orders of one
// to ten lines in the run year. Loaded after the demo company, in one
// transaction, through statements prepared once and executed per row.

#include "server/demo/DemoData.h"
#include "server/demo/DemoSupport.h"

#include "platform/data/Database.h"
#include "platform/data/Statement.h"
#include "server/Procedures.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace zelt::server {

using namespace demo;

namespace {

// Row counts of the volume; with the loops below these give 100,000 product rows, 300,000 unit
// rows, 100,000 part-source rows, 10,000 foreign and 10,000 local vendors, and 50,000 order
// headers.
constexpr int kProducts = 100000;
constexpr int kVendors = 10000;
constexpr int kOrders = 50000;

// An INSERT of a fixed column list, prepared once; values are given in the
// order of the columns.
class Inserter {
public:
    // Builds one named parameter per column, ":Code" for "Code", and prepares the INSERT once, so
    // each add only binds and executes.
    Inserter(data::Database& db, const QString& table, const QStringList& columns)
        : db_(db) {
        QStringList params;
        for (const QString& c : columns)
            params << u":"_s + c;
        insert_ = std::make_unique<data::Statement>(
            db, u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s), params.join(u", "_s)));
    }

    // The values must match the columns in number and order. The bind callback ignores the
    // parameter name and hands out the next value each time it is called.
    void add(std::initializer_list<QVariant> values) {
        const QVariant* next = values.begin();
        insert_->bind([&next](const QString&) { return *next++; });
        insert_->exec();
    }

    // The identity of the row added last.
    int lastId() {
        // The identity query is prepared on first use only, so an Inserter whose ids are never
        // read never prepares it.
        if (!identity_)
            identity_ = std::make_unique<data::Statement>(db_, db_.dialect().lastIdentitySql());
        // Reads the first column of the first row of the dialect's last-identity query, so call it
        // right after the add whose row it should name.
        identity_->exec();
        identity_->next();
        return identity_->value(0).toInt();
    }

private:
    data::Database& db_;
    std::unique_ptr<data::Statement> insert_;
    std::unique_ptr<data::Statement> identity_;
};

struct Family {
    const char* code;
    const char* thai;
    const char* eng;
    const char* ptype;
    const char* pgroup;
};

// Ten product families. Product i takes family i % 10, so each family gets 10,000 products; ptype
// and pgroup are looked up as Misc codes of the PTYPE and PGROUP groups.
const Family kFamilies[] = {
    {"BRG", "ตลับลูกปืน", "Bearing", "SPARE", "BRG"},
    {"HYD", "อุปกรณ์ไฮดรอลิก", "Hydraulic component", "SPARE", "HYD"},
    {"PNU", "อุปกรณ์นิวแมติก", "Pneumatic component", "SPARE", "PNU"},
    {"SEN", "เซนเซอร์", "Sensor", "ELEC", "SEN"},
    {"DRV", "ชิ้นส่วนระบบส่งกำลัง", "Power transmission part", "SPARE", "DRV"},
    {"CUT", "เครื่องมือตัด", "Cutting tool", "TOOL", "CUT"},
    {"FST", "สกรูและน็อต", "Fastener", "SPARE", "FST"},
    {"LUB", "น้ำมันหล่อลื่น", "Lubricant", "CHEM", "LUB"},
    {"ELE", "อุปกรณ์ไฟฟ้า", "Electrical part", "ELEC", "ELE"},
    {"SPN", "อะไหล่เครื่องจักร", "Machine spare part", "SPARE", "MAC"},
};

// These three tables run in parallel by index: country 1 (DE) pays in EUR at 39.5 baht, and
// country 3 (JP) pays in JPY at 0.224 baht per yen.
const char* const kCountries[] = {"US", "DE", "IT", "JP", "CN", "SG", "TW"};
const char* const kCurrencyOf[] = {"USD", "EUR", "EUR", "JPY", "CNY", "USD", "USD"};
const double kBahtPer[] = {34.0, 39.5, 39.5, 0.224, 4.75, 34.0, 34.0};
// Name parts for foreign vendors: kNameA by i % 12, kNameB by (i / 12) % 10, kNameC by country.
const char* const kNameA[] = {"Global", "Pacific", "Atlas", "Northern", "Golden", "Precision",
                              "United", "Eastern", "Apex",  "Summit",   "Delta",  "Crown"};
const char* const kNameB[] = {"Machinery", "Industrial", "Bearing",     "Hydraulics", "Components",
                              "Tooling",   "Automation", "Engineering", "Trading",    "Supply"};
const char* const kNameC[] = {"Co., Ltd.", "Inc.", "GmbH", "S.p.A.", "Pte. Ltd.", "Corporation", "LLC"};
const char* const kThaiA[] = {"สยาม",   "ไทย",  "รุ่งเรือง", "เจริญ",    "มั่นคง",
                              "ก้าวหน้า", "ศรีสุข", "บางนา",  "แหลมทอง", "ทองดี"};
const char* const kThaiB[] = {"การช่าง",    "อินดัสทรี",  "เทรดดิ้ง",  "ซัพพลาย",
                              "เอ็นจิเนียริ่ง", "โลจิสติกส์", "เครื่องกล", "พาณิชย์"};

} // namespace

void loadLargeVolume(data::Database& db, int runYear) {
    // A year of zero or less falls back to Config.RunYear, and then to the current year if that is
    // also unset.
    if (runYear <= 0) // the company's own year
        runYear = db.scalar(u"SELECT RunYear FROM Config"_s).toInt();
    if (runYear <= 0)
        runYear = QDate::currentDate().year();
    // A fixed seed gives the same costs, order vendors, lines and quantities on every load.
    QRandomGenerator rng(20260101u); // the same volume on every run
    // Every insert below runs in this one transaction, which is committed only at the end.
    data::Transaction tx(db);
    const QString y = u"Y"_s;
    const QString n = u"N"_s;
    // These ids come from rows the demo company loaded by code, so this function must run after
    // the demo settings and data.
    const int vat = idOf(db, u"Tax"_s, u"V7"_s);
    const int zeroVat = idOf(db, u"Tax"_s, u"V0"_s);
    const int mainWh = idOf(db, u"Warehouse"_s, u"WH01"_s);
    const int importDept = miscId(db, u"DEPARTMENT"_s, u"IMP"_s);
    const int foreignGroup = idOf(db, u"VendorGroup"_s, u"FR-PART"_s);
    const int localGroup = idOf(db, u"VendorGroup"_s, u"LC-SUP"_s);
    const int bangkok = miscId(db, u"CITY"_s, u"BKK"_s);
    // Vendor accounts open from five years before the run year, for example 2021-01-01 for run
    // year 2026, spread over i % 1500 days.
    const QDate opened(runYear - 5, 1, 1);

    // Foreign vendors, then local ones.
    std::vector<int> vendorIds(kVendors);
    // The index into kCountries for each foreign vendor. Part prices and order currencies are
    // converted with it later.
    std::vector<int> vendorCountry(kVendors);
    {
        int countryIds[7];
        int currencyIds[7];
        for (int c = 0; c < 7; ++c) {
            countryIds[c] = miscId(db, u"COUNTRY"_s, u8(kCountries[c]));
            currencyIds[c] = miscId(db, u"CURRENCY"_s, u8(kCurrencyOf[c]));
        }
        Inserter foreign(db, u"FrVendor"_s,
                         {u"Code"_s, u"Name"_s, u"VendorGroup"_s, u"Country"_s, u"Currency"_s, u"Address1"_s,
                          u"Address3"_s, u"OpenAccount"_s, u"DueDays"_s, u"CreditLimit"_s, u"Blocked"_s});
        for (int i = 0; i < kVendors; ++i) {
            // Countries cycle by vendor index: vendor 8 gets c = 1, which is DE, EUR and "GmbH".
            const int c = i % 7;
            vendorCountry[i] = c;
            // For example, i = 13 gives "Pacific Industrial 1 LLC". The middle number i / 120 + 1
            // tells apart the names that repeat every 120 vendors.
            const QString name = u"%1 %2 %3 %4"_s.arg(u8(kNameA[i % 12]), u8(kNameB[(i / 12) % 10]))
                                     .arg(i / 120 + 1)
                                     .arg(u8(kNameC[c]));
            // Codes run from FV00001 to FV10000. Due days cycle through 30, 45 and 60, and every
            // 250th vendor (i = 0, 250, …) is blocked, which makes 40.
            foreign.add({u"FV"_s + QString::number(i + 1).rightJustified(5, u'0'), name, foreignGroup,
                         countryIds[c], currencyIds[c], u"%1 Industrial Road"_s.arg(100 + i % 900),
                         u8(kCountries[c]), opened.addDays(i % 1500), 30 + 15 * (i % 3), 0.0,
                         i % 250 == 0 ? y : n});
            // Only foreign vendor ids are kept; parts and orders refer to these, and local vendor
            // ids are not needed later.
            vendorIds[i] = foreign.lastId();
        }
        Inserter local(db, u"Vendor"_s,
                       {u"Code"_s, u"Name"_s, u"VendorGroup"_s, u"TaxNumber"_s, u"TaxCode"_s, u"Address1"_s,
                        u"Province"_s, u"ZipCode"_s, u"OpenAccount"_s, u"DueDays"_s, u"CreditLimit"_s,
                        u"DirectVendor"_s, u"Blocked"_s, u"VendorImport"_s});
        // Local vendors LV00001 to LV10000 are all in Bangkok. The tax number is "01055" followed
        // by 40000000 + i, for example "0105540000000" for i = 0, and every tenth vendor is marked
        // VendorImport.
        for (int i = 0; i < kVendors; ++i)
            local.add(
                {u"LV"_s + QString::number(i + 1).rightJustified(5, u'0'),
                 u8("บริษัท %1%2 %3 จำกัด").arg(u8(kThaiA[i % 10]), u8(kThaiB[(i / 10) % 8])).arg(i / 80 + 1),
                 localGroup, u"01055"_s + QString::number(40000000 + i), vat,
                 u8("%1 ถนนสุขุมวิท").arg(i % 999 + 1), bangkok, u"10110"_s, opened.addDays(i % 1500), 30, 0.0,
                 n, n, i % 10 == 0 ? y : n});
    }

    // Products with their units and the vendor's part code of the box.
    std::vector<int> productIds(kProducts);
    // boxUnit and boxCost are indexed by product position, not by product id. The orders and
    // import lines below pick a position and read both.
    std::vector<int> boxUnit(kProducts);
    std::vector<double> boxCost(kProducts);
    {
        int ptype[10];
        int pgroup[10];
        for (int f = 0; f < 10; ++f) {
            ptype[f] = miscId(db, u"PTYPE"_s, u8(kFamilies[f].ptype));
            pgroup[f] = miscId(db, u"PGROUP"_s, u8(kFamilies[f].pgroup));
        }
        Inserter product(db, u"Product"_s,
                         {u"Code"_s, u"ThaiName"_s, u"EngName"_s, u"ProductType"_s, u"PType"_s, u"PGroup"_s,
                          u"PriceIE"_s, u"PrintFrac"_s, u"UseSerial"_s, u"LotControl"_s, u"TaxCode"_s,
                          u"DefaultWh"_s, u"PriceByVolumn"_s, u"Blocked"_s, u"Negative"_s, u"ProductFree"_s,
                          u"MasterCode"_s});
        Inserter unit(db, u"ProductUnits"_s,
                      {u"Product"_s, u"UnitName"_s, u"Fraction"_s, u"BarCode"_s, u"PurcPrice"_s,
                       u"SaleFlag"_s, u"PurcFlag"_s, u"SmallUnitFlag"_s, u"StockUnitFlag"_s});
        Inserter part(
            db, u"PartSource"_s,
            {u"Product"_s, u"ProductUnits"_s, u"Vendor"_s, u"PurchaseCode"_s, u"PurchaseName"_s, u"Price"_s});
        const QString piece = u8("ชิ้น");
        const QString box = u8("กล่อง");
        const QString carton = u8("ลัง");
        // For example, i = 0 gives model "BRG-100001" with size 5; sizes cycle from 5 to 99 mm.
        for (int i = 0; i < kProducts; ++i) {
            const Family& f = kFamilies[i % 10];
            const QString model = u"%1-%2"_s.arg(u8(f.code)).arg(100001 + i);
            const int size = 5 + i % 95;
            product.add({model, u8("%1 รุ่น %2 ขนาด %3 มม.").arg(u8(f.thai), model).arg(size),
                         u"%1 %2 size %3 mm"_s.arg(u8(f.eng), model).arg(size), u"P"_s, ptype[i % 10],
                         pgroup[i % 10], u"E"_s, n, n, n, vat, mainWh, n, i % 500 == 0 ? y : n, n, n, n});
            const int id = product.lastId();
            productIds[i] = id;
            // The piece cost is 20 + k × 1.25 for k in 0..1999, from 20.00 up to 2,518.75 baht.
            const double cost = round2(20.0 + rng.bounded(2000) * 1.25);
            // The base code is 12 characters. The piece bar code adds the digit gtinCheckDigit
            // returns; the box and carton codes put 1 or 2 in front first, and then take their own
            // digit.
            const QString ean = u"885"_s + QString::number(i + 1).rightJustified(9, u'0');
            // The piece is fraction 1, a sale and small unit, not purchased. The box (12) is sold,
            // purchased and the stock unit. The carton (48) is purchase only.
            unit.add({id, piece, 1, ean + gtinCheckDigit(ean), cost, y, n, y, n});
            const QString boxCode = u"1"_s + ean;
            unit.add({id, box, 12, boxCode + gtinCheckDigit(boxCode), cost * 12, y, y, n, y});
            // The box unit's id is kept because part sources, order lines and import lines all buy
            // in boxes.
            boxUnit[i] = unit.lastId();
            boxCost[i] = cost * 12;
            const QString cartonCode = u"2"_s + ean;
            unit.add({id, carton, 48, cartonCode + gtinCheckDigit(cartonCode), cost * 48, n, y, n, n});
            // Product i goes to vendor i % 10,000, so each foreign vendor supplies exactly ten
            // products: i, i + 10,000, and so on.
            const int vendor = i % kVendors;
            // The part price is the box cost in the vendor's currency. For example, a 100-baht
            // piece is a 1,200-baht box, which is 1,200 / 39.5 = 30.38 EUR for a German vendor.
            part.add({id, boxUnit[i], vendorIds[vendor], u"VP-%1"_s.arg(200001 + i),
                      u"%1 %2"_s.arg(u8(f.eng), model).toUpper(),
                      round2(boxCost[i] / kBahtPer[vendorCountry[vendor]])});
        }
    }

    // Foreign orders of the run year, numbered on from the demo's orders.
    {
        // The FRPO-P numbering row of the run year must exist. Its prefix, length and last number
        // drive the order numbers.
        const data::ParamList key{{u"Code"_s, u"FRPO-P"_s}, {u"DocYear"_s, runYear}};
        const QString prefix =
            db.scalar(u"SELECT Prefix FROM DocumentNo WHERE Code = :Code AND DocYear = :DocYear"_s, key)
                .toString();
        const int length =
            db.scalar(u"SELECT DocumentLength FROM DocumentNo WHERE Code = :Code AND DocYear = :DocYear"_s,
                      key)
                .toInt();
        // Counting on from LastNo makes the new numbers follow the demo's own foreign orders
        // instead of colliding with them.
        qint64 counter =
            db.scalar(u"SELECT LastNo FROM DocumentNo WHERE Code = :Code AND DocYear = :DocYear"_s, key)
                .toLongLong();
        int currencyIds[7];
        for (int c = 0; c < 7; ++c)
            currencyIds[c] = miscId(db, u"CURRENCY"_s, u8(kCurrencyOf[c]));

        Inserter header(db, u"FrPoHd"_s,
                        {u"DelFlag"_s,  u"PoType"_s,     u"PoNo"_s,      u"PoDate"_s,   u"CanUseTax"_s,
                         u"FrVendor"_s, u"Department"_s, u"TaxCode"_s,   u"TaxRate"_s,  u"Price_IE"_s,
                         u"ShipDate"_s, u"CreditDays"_s, u"Reference"_s, u"NoTaxAmt"_s, u"TaxAmt"_s,
                         u"TaxTotal"_s, u"TaxCal"_s,     u"Total"_s,     u"Clear"_s,    u"Posted"_s,
                         u"Imported"_s, u"PaidType"_s,   u"Currency"_s,  u"Approved"_s, u"ProformaNo"_s});
        Inserter line(db, u"FrPoDt"_s,
                      {u"FrPoHd"_s, u"PoRecNo"_s, u"PoDate"_s, u"Product"_s, u"TaxCode"_s, u"TaxRate"_s,
                       u"ProductUnits"_s, u"ShipDate"_s, u"Warehouse"_s, u"Quantity"_s, u"Received"_s,
                       u"BackOrder"_s, u"Fraction"_s, u"Price"_s, u"Discount"_s, u"DiscountAmt"_s,
                       u"ProductAmount"_s, u"Total"_s, u"Clear"_s});
        struct Pick {
            int product;
            double quantity;
            double price;
        };
        std::vector<Pick> picks;
        const QDate first(runYear, 1, 1);
        // days is 365 or 366, the length of the run year.
        const int days = first.daysTo(QDate(runYear, 12, 31)) + 1;
        for (int i = 0; i < kOrders; ++i) {
            // Dates spread evenly over the year. With 365 days, order 0 falls on 1 January and
            // order 49,999 on day 49,999 × 365 / 50,000 = 364, which is 31 December.
            const QDate date = first.addDays(qint64(i) * days / kOrders);
            const QDate ship = date.addDays(30);
            // Each order goes to a random foreign vendor and takes that vendor's country for
            // prices and currency.
            const int vendor = int(rng.bounded(kVendors));
            const int c = vendorCountry[vendor];
            picks.clear();
            double sum = 0;
            const int lines = 1 + int(rng.bounded(10));
            for (int l = 0; l < lines; ++l) {
                // Products are drawn from all 100,000 and may repeat within one order. Quantities
                // are 1 to 50 boxes.
                const int p = int(rng.bounded(kProducts));
                // The line price is the box cost in the vendor's currency, computed the same way
                // as the part-source price above.
                const double price = round2(boxCost[p] / kBahtPer[c]);
                const double quantity = 1 + rng.bounded(50);
                picks.push_back({p, quantity, price});
                // The header sum adds the rounded line totals, so it equals the sum of the totals
                // written on the lines below.
                sum += round2(quantity * price);
            }
            sum = round2(sum);
            // The order has zero VAT, so NoTaxAmt and Total are both the sum. Every 97th order is
            // flagged deleted, and every 20th is left unapproved.
            header.add({i % 97 == 0 ? y : n,
                        u"P"_s,
                        formatDocumentNo(prefix, ++counter, length, u"FRPO-P"_s),
                        date,
                        y,
                        vendorIds[vendor],
                        importDept,
                        zeroVat,
                        0.0,
                        u"E"_s,
                        ship,
                        30,
                        QVariant(),
                        sum,
                        0.0,
                        0.0,
                        0.0,
                        sum,
                        n,
                        n,
                        n,
                        u"T"_s,
                        currencyIds[c],
                        i % 20 == 0 ? n : y,
                        u"PI-%1"_s.arg(700000 + i)});
            // The header must be inserted before its lines so they can refer to its id.
            const int id = header.lastId();
            int recNo = 0;
            for (const Pick& p : picks) {
                const double total = round2(p.quantity * p.price);
                // Nothing is received yet. BackOrder is quantity times the box fraction 12, so 3
                // boxes give 36.
                line.add({id, ++recNo, date, productIds[p.product], zeroVat, 0.0, boxUnit[p.product], ship,
                          mainWh, p.quantity, 0.0, p.quantity * 12, 12, p.price, QString(), 0.0, total, total,
                          n});
            }
        }
        // Writes the counter back so later numbering goes on after the loaded orders; a LastNo of
        // 5 becomes 50,005.
        db.execute(u"UPDATE DocumentNo SET LastNo = :LastNo WHERE Code = :Code AND DocYear = :DocYear"_s,
                   {{u"LastNo"_s, counter}, {u"Code"_s, u"FRPO-P"_s}, {u"DocYear"_s, runYear}});
    }
    // One import lot of 10,000 lines: four shipments of 2,500 lines over 500
    // products at their own rates, three duty classes each, and the 20
    // expense bills of its freight and clearing.
    {
        const QDate date = demoToday(runYear);
        // Inserts one lot with code "IL", the Buddhist two-digit year and "-900"; all four
        // shipments and all 20 bills refer to it.
        const int lot = insertRow(db, u"ImportLotNo"_s,
                                  {{u"Code"_s, u"IL"_s + buddhistYY(runYear) + u"-900"_s},
                                   {u"Description"_s, u8("ชิ้นส่วนอะไหล่ล็อตใหญ่ 10,000 รายการ")},
                                   {u"EffectiveDate"_s, QDateTime(date, QTime(8, 0))},
                                   {u"Active"_s, y}});
        const int usd = miscId(db, u"CURRENCY"_s, u"USD"_s);
        Inserter line(db, u"ImDt"_s,
                      {u"ImHd"_s, u"ImRecNo"_s, u"ImDate"_s, u"Product"_s, u"ProductUnits"_s, u"Warehouse"_s,
                       u"ImDuty"_s, u"Quantity"_s, u"Fraction"_s, u"Cost"_s, u"Total"_s});
        // The four shipments are in USD at 33.48, 33.69, 33.90 and 34.11 baht.
        for (int d = 0; d < 4; ++d) {
            const int header = insertRow(db, u"ImHd"_s,
                                         {{u"DelFlag"_s, n},
                                          {u"ImNo"_s, u"IM-L%1-%2"_s.arg(buddhistYY(runYear)).arg(d + 1)},
                                          {u"ImDate"_s, date},
                                          {u"ImportLotNo"_s, lot},
                                          {u"Currency"_s, usd},
                                          {u"ExchangeRate"_s, 33.48 + 0.21 * d},
                                          {u"Warehouse"_s, mainWh},
                                          {u"Clear"_s, n},
                                          {u"Posted"_s, n},
                                          {u"Imported"_s, n},
                                          {u"BeginBalance"_s, n}});
            // Three duty rows per shipment, with totals of 40,000, 45,000 and 50,000; line i goes
            // to duty i % 3.
            int duty[3];
            for (int k = 0; k < 3; ++k)
                duty[k] =
                    insertRow(db, u"ImDuty"_s,
                              {{u"ImHd"_s, header}, {u"DutyNo"_s, k + 1}, {u"Total"_s, 40000.0 + 5000 * k}});
            for (int i = 0; i < 2500; ++i) {
                // (d × 2500 + i) % 500 cycles through the first 500 products five times in every
                // shipment, so all four shipments share the same 500 products.
                const int p = (d * 2500 + i) % 500;
                const double quantity = 1 + rng.bounded(20);
                // The line total is quantity × (12.5 + p % 40). For example, p = 41 with 3 boxes
                // gives 3 × 13.5 = 40.50.
                line.add({header, i + 1, date, productIds[p], boxUnit[p], mainWh, duty[i % 3], quantity, 12,
                          0.0, round2(quantity * (12.5 + p % 40))});
            }
        }
        // The goods values run from 2,500 to 5,350. Bill 0 has 175.00 VAT and a total of 2,675.00.
        for (int b = 0; b < 20; ++b) {
            const double goods = 2500.0 + 150 * b;
            const double tax = round2(goods * 0.07);
            // The expense vendor F-LCS is looked up by code for each bill and must already exist.
            insertRow(db, u"MrHd"_s,
                      {{u"MrType"_s, u"S"_s},
                       {u"DelFlag"_s, n},
                       {u"MrNo"_s, u"MR-L%1-%2"_s.arg(buddhistYY(runYear))
                                       .arg(QString::number(b + 1).rightJustified(2, u'0'))},
                       {u"MrDate"_s, date},
                       {u"Vendor"_s, idOf(db, u"Vendor"_s, u"F-LCS"_s)},
                       {u"ImportLotNo"_s, lot},
                       {u"TaxCode"_s, vat},
                       {u"TaxRate"_s, 7.0},
                       {u"TaxAmt"_s, goods},
                       {u"TaxTotal"_s, tax},
                       {u"Total"_s, round2(goods + tax)},
                       {u"Rate"_s, 1.0}});
        }
    }
    // ANALYZE runs after the commit so the planner statistics see the new rows.
    tx.commit();
    db.execute(u"ANALYZE"_s);
}

} // namespace zelt::server
