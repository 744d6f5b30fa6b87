/*
 * Keeps the current order line consistent as its code and amounts are entered. The code exits find
 * a goods, service or misc item and fill the line's unit, tax, price and default warehouse, work
 * order and project. The amount fields are recomputed through lineAmountsOf. Most public entry
 * points run inside step; inner work only raises lineDirty_, layoutDirty_ and orderDirty_. flush
 * then turns those flags, once, into a recalculation of the line and calls to onLayout and
 * onOrderChanged. The line set's field-change and after-delete hooks feed the same flags and are
 * detached in the destructor.
 */
#include "purchasing/PoLines.h"

#include "purchasing/PoRecalc.h"

#include "masters/Dm_Misc.h"
#include "masters/Dm_Product.h"
#include "masters/Dm_Service.h"
#include "masters/MasterQuery.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoRecalc.h"
#include "shell/Helpers.h"
#include "shell/U_DM.h"

#include <utility>

namespace zelt::purchasing {

namespace {

// The newest price the unit was bought at, over receipts and cash
// purchases; on the same date the line entered last.
const char* const kLastPriceSql = "Select X.Price From (\n"
                                  "  Select D.Price, D.MrDate As DocDate, D.ID From MrDt D\n"
                                  "  Where D.ProductUnits = :ProductUnits\n"
                                  "  Union All\n"
                                  "  Select D.Price, D.PcDate As DocDate, D.ID From PcDt D\n"
                                  "  Where D.ProductUnits = :ProductUnits) X\n"
                                  "Order By X.DocDate Desc, X.ID Desc\n"
                                  "Limit 1";

// The sizes of a product sold by area, in centimetres.
const char* const kSizesSql = "Select Size_W, Size_L From Product Where Id = :Id";

QString t(const char* text) {
    return QString::fromUtf8(text);
}

// Non-positive ids become null rather than 0 in the line's reference columns.
QVariant nullIfZero(int id) {
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

TPoLines::TPoLines(const PoKind& kind, data::DataSet& lines, data::DataSet& header)
    : kind_(kind)
    , lines_(lines)
    , header_(header) {
    QLastPrice.reset(masters::makeMasterQuery("QLastPrice", kLastPriceSql, nullptr));
    QSizes.reset(masters::makeMasterQuery("QSizes", kSizesSql, nullptr));
    makeCellQueries();
    // Every field change on the line set goes to DgDtFieldChanged, which reacts only to Quantity,
    // Price and Discount.
    lines_.onFieldChange = [this](data::DataSet&, data::Field f) { DgDtFieldChanged(f.name()); };
    // Inside an operation, a deleted row only marks the order for recalculation at flush. Outside
    // one, the order is recalculated at once.
    lines_.afterDelete = [this](data::DataSet&) {
        if (depth_ > 0)
            orderDirty_ = true;
        else if (onOrderChanged)
            onOrderChanged();
    };
}

// The hooks capture this, so they are cleared here and the line set no longer calls into the
// destroyed object.
TPoLines::~TPoLines() {
    lines_.onFieldChange = nullptr;
    lines_.afterDelete = nullptr;
}

// ---- one operation: the line recalculated, the grid laid out and the
// order recalculated once, when the outermost operation ends (step, in the
// header)

void TPoLines::dropPending() {
    // Forgets the nesting and every pending flag without firing any callback.
    depth_ = 0;
    lineDirty_ = layoutDirty_ = orderDirty_ = false;
}

void TPoLines::flush() {
    // A dirty line is recomputed first, which marks the layout and the order too, so one flush
    // covers all three. std::exchange clears each flag before acting on it.
    if (std::exchange(lineDirty_, false)) {
        calculateCurrent();
        layoutDirty_ = true;
        orderDirty_ = true;
    }
    if (std::exchange(layoutDirty_, false) && onLayout)
        onLayout();
    if (std::exchange(orderDirty_, false) && onOrderChanged)
        onOrderChanged();
}

// ---- the line and the header

void TPoLines::edit() {
    // Edits only from Browse, so a record already in insert or edit keeps that state.
    if (lines_.state() == data::DataSetState::Browse)
        lines_.edit();
}

QVariant TPoLines::value(const char* field) const {
    return lines_.value(t(field));
}

void TPoLines::set(const char* field, const QVariant& v) {
    edit();
    lines_.setValue(t(field), v);
}

// Values that convert to 0 or less read as 0, and fractions are truncated.
int TPoLines::lineInt(const char* field) const {
    const double v = data::variantToFloat(value(field));
    return v > 0 ? int(v) : 0;
}

double TPoLines::lineFloat(const char* field) const {
    return data::variantToFloat(value(field));
}

QString TPoLines::lineText(const char* field) const {
    return data::variantToString(value(field)).trimmed();
}

// The vendor column differs by order kind, so its name comes from kind_.
int TPoLines::vendorId() const {
    return int(data::variantToFloat(header_.value(kind_.vendorField())));
}

double TPoLines::headerTaxRate() const {
    return data::variantToFloat(header_.value(QStringLiteral("TaxRate")));
}

QDate TPoLines::headerDate(const char* field) const {
    const QVariant v = header_.value(t(field));
    return v.isNull() ? QDate() : v.toDate();
}

// A header tax rate of zero makes every line's rate 0, whatever its tax code.
double TPoLines::lineTaxRate(int taxCode) const {
    return headerTaxRate() > 0 ? shell::DM->GetTaxRate(taxCode) : 0;
}

// A unit id of 0 or less clears all four unit cells, so no partial unit is written.
void TPoLines::setUnit(const PoLineUnit& unit) {
    if (unit.id > 0) {
        set("ProductUnits", unit.id);
        set("UnitName", unit.name);
        set("Fraction", unit.fraction);
        set("BarCode", unit.barCode);
    } else {
        for (const char* f : {"ProductUnits", "UnitName", "Fraction", "BarCode"})
            set(f, QVariant());
    }
}

// GetFirstUnit gives an empty name when the product has no purchase unit, and the unit is then
// returned without id, fraction or bar code. Otherwise those three are read from QDefaultUnit.
PoLineUnit TPoLines::firstPurchaseUnit(int product) {
    masters::TDmProduct& dm = *masters::DmProduct;
    PoLineUnit unit;
    unit.name = dm.GetFirstUnit(product, masters::UnitFlag::Purc);
    if (unit.name.isEmpty())
        return unit;
    data::Query& q = *dm.QDefaultUnit;
    unit.id = q.field(QStringLiteral("Id")).asInteger();
    unit.fraction = q.field(QStringLiteral("Fraction")).asInteger();
    unit.barCode = q.value(QStringLiteral("BarCode"));
    return unit;
}

// idField differs by source: the bar-code row holds the unit in Id, the part-source row in
// ProductUnits.
PoLineUnit TPoLines::unitOf(data::Query& q, const char* idField) {
    PoLineUnit unit;
    unit.id = q.field(QString::fromUtf8(idField)).asInteger();
    unit.name = q.field(QStringLiteral("UnitName")).asString();
    unit.fraction = q.field(QStringLiteral("Fraction")).asInteger();
    unit.barCode = q.value(QStringLiteral("BarCode"));
    return unit;
}

// ---- codes

PoCodeResult TPoLines::CodeExit(int entryType, const QString& code) {
    // Entry type 1 is bar code and 2 is vendor code. Any other value, including 0, is read as a
    // product code.
    switch (entryType) {
    case 1:
        return BarCodeExit(code);
    case 2:
        return PurchaseCodeExit(code);
    default:
        return ProductCodeExit(code);
    }
}

PoCodeResult TPoLines::ProductCodeExit(const QString& code) {
    // A blank product code leaves the line untouched and reports Blank. The bar-code and
    // vendor-code exits instead pass an empty code to AssignProduct when nothing is found.
    if (code.trimmed().isEmpty())
        return PoCodeResult::Blank;
    return AssignProduct(code) ? PoCodeResult::Filled : PoCodeResult::Cleared;
}

PoCodeResult TPoLines::BarCodeExit(const QString& code) {
    return step([&] {
        masters::TDmProduct& dm = *masters::DmProduct;
        // A bar code that is not found gives no code: the line is cleared.
        if (!dm.ExistsBarCode(code))
            return AssignProduct(QString()) ? PoCodeResult::Filled : PoCodeResult::Cleared;
        data::Query& q = *dm.QChkBarCode;
        const PoLineUnit unit = unitOf(q, "Id");
        // Takes the product code from the bar-code row together with that bar code's unit, so the
        // line gets the unit the bar code stands for.
        const QString product = q.field(QStringLiteral("Code")).asString();
        return AssignProduct(product, unit) ? PoCodeResult::Filled : PoCodeResult::Cleared;
    });
}

PoCodeResult TPoLines::PurchaseCodeExit(const QString& code) {
    return step([&] {
        masters::TDmProduct& dm = *masters::DmProduct;
        if (!dm.ExistsVendorPartCode(code, vendorId()))
            return AssignProduct(QString()) ? PoCodeResult::Filled : PoCodeResult::Cleared;
        data::Query& q = *dm.QChkPartSource;
        const QString product = q.field(QStringLiteral("Code")).asString();
        const QString purchaseCode = q.field(QStringLiteral("PurchaseCode")).asString();
        const QVariant purchaseName = q.value(QStringLiteral("PurchaseName"));
        const PoLineUnit unit = unitOf(q, "ProductUnits");
        // The code names this unit; the order takes it when the product may
        // be bought in it.
        const bool purchaseUnit = dm.ExistsProductUnit(q.field(QStringLiteral("Product")).asInteger(),
                                                       unit.name, masters::UnitFlag::Purc);
        // Without a purchase unit, nullopt lets assignGoods choose the first purchase unit for a
        // new product.
        std::optional<PoLineUnit> given;
        if (purchaseUnit)
            given = unit;
        if (!AssignProduct(product, given))
            return PoCodeResult::Cleared;
        // The vendor's code and name are written only when the line took the vendor's unit.
        if (purchaseUnit) {
            set("PurchaseCode", purchaseCode);
            set("PurchaseName", purchaseName);
        }
        return PoCodeResult::Filled;
    });
}

// One step wraps the whole list, so the order and layout update once. Each found code fills the
// current line and then appends a fresh one, which the next pass types as "P".
int TPoLines::AddProducts(const QStringList& codes) {
    return step([&] {
        int filled = 0;
        for (const QString& code : codes) {
            set("ProductType", QStringLiteral("P"));
            // A code that is no longer found leaves its line for the next one.
            if (AssignProduct(code)) {
                ++filled;
                lines_.append();
            }
        }
        // The current line, left empty by the last append or by a code not found, is removed as
        // long as another row remains.
        if (!codes.isEmpty() && lineInt("Product") < 1 && lines_.recordCount() > 1)
            lines_.remove();
        return filled;
    });
}

bool TPoLines::AssignProduct(const QString& code, const std::optional<PoLineUnit>& unit) {
    return step([&] {
        edit();
        // Each branch is taken by the order's kind or the line's type as it
        // stands when the branch starts: the goods branch sets the type
        // first, so a goods order never looks further.
        if (kind_.typeCode == QStringLiteral("P") || lineText("ProductType") == QStringLiteral("P"))
            assignGoods(code, unit);
        if (kind_.typeCode == QStringLiteral("S") || lineText("ProductType") == QStringLiteral("S"))
            assignOther(code, true);
        if (kind_.typeCode == QStringLiteral("M") || lineText("ProductType") == QStringLiteral("M"))
            assignOther(code, false);
        // Success means the line has a product afterwards, whichever branch ran.
        return lineInt("Product") > 0;
    });
}

void TPoLines::assignGoods(const QString& code, const std::optional<PoLineUnit>& unit) {
    masters::TDmProduct& dm = *masters::DmProduct;
    if (dm.ExistsProduct(code)) {
        data::Query& q = *dm.QChkProduct;
        const int product = q.field(QStringLiteral("Id")).asInteger();
        const int taxCode = q.field(QStringLiteral("TaxCode")).asInteger();
        const QVariant lotControl = q.value(QStringLiteral("LotControl"));
        set("ProductType", QStringLiteral("P"));
        const int oldProduct = lineInt("Product");
        set("Product", product);
        set("ProductCode", q.value(QStringLiteral("Code")));
        set("ProductName", q.value(QStringLiteral("ThaiName")));
        set("PriceByVolumn", q.value(QStringLiteral("PriceByVolumn")));
        // Typing the same product again keeps the unit chosen before.
        if (unit)
            setUnit(*unit);
        else if (product != oldProduct)
            setUnit(firstPurchaseUnit(product));
        set("LotControl", lotControl);
        // The default warehouse only fills a line that has no warehouse.
        if (lineInt("Warehouse") == 0 && Defaults.warehouseId > 0) {
            set("Warehouse", Defaults.warehouseId);
            set("WhCode", Defaults.warehouseCode);
        }
        set("TaxCode", taxCode);
        set("TaxRate", lineTaxRate(taxCode));
        // A line that already has a price keeps its price and discount; only a null price gets the
        // default.
        if (value("Price").isNull())
            defaultPrice();
        if (!kind_.foreign) {
            set("WorkOrderHd", nullIfZero(Defaults.workOrderId));
            set("WorkOrderNo", Defaults.workOrderNo);
            // The work-order defaults always overwrite, but the default project only fills a line
            // that has no project.
            if (lineInt("Project") == 0) {
                set("Project", nullIfZero(Defaults.projectId));
                set("ProjectCode", Defaults.projectCode);
            }
        }
        // Lot control and product type decide which cells are open, so the grid is laid out again.
        layoutDirty_ = true;
    } else {
        clearProduct();
    }
    // Shows the stock on hand in the year of PoDate, or clears the status when the line has no
    // product.
    if (onStatusText) {
        const int product = lineInt("Product");
        onStatusText(product < 1 ? QString()
                                 : t("คงเหลือปัจจุบัน ") +
                                       dm.ProductQuantity(product, shell::YearOf(headerDate("PoDate"))));
    }
}

void TPoLines::assignOther(const QString& code, bool service) {
    const bool found = service ? masters::DmService->ExistsService(code) : masters::DmMisc->ExistsMisc(code);
    if (!found) {
        clearProduct();
        return;
    }
    data::Query& q = service ? *masters::DmService->QChkService : *masters::DmMisc->QChkMisc;
    const int product = q.field(QStringLiteral("Id")).asInteger();
    const int taxCode = q.field(QStringLiteral("TaxCode")).asInteger();
    set("ProductType", service ? QStringLiteral("S") : QStringLiteral("M"));
    set("Product", product);
    set("ProductCode", q.value(QStringLiteral("Code")));
    set("ProductName", q.value(QStringLiteral("ThaiName")));
    // Services and misc items always take fraction 1 and lot control "N".
    PoLineUnit unit = firstPurchaseUnit(product);
    unit.fraction = 1;
    setUnit(unit);
    set("Fraction", 1);
    set("LotControl", QStringLiteral("N"));
    set("TaxCode", taxCode);
    set("TaxRate", lineTaxRate(taxCode));
    if (value("Price").isNull())
        defaultPrice();
    layoutDirty_ = true;
}

void TPoLines::DefaultLinePrice() {
    step([&] { defaultPrice(); });
}

// Unlike repriceForUnit, this overwrites the ShipDate and the price unconditionally, using the
// standard price even when it is 0.
void TPoLines::defaultPrice() {
    masters::TDmProduct& dm = *masters::DmProduct;
    set("TaxRate", lineTaxRate(lineInt("TaxCode")));
    set("ShipDate", headerDate("ShipDate"));
    const int unit = lineInt("ProductUnits");
    if (dm.ExistsPartSource(unit, vendorId())) {
        data::Query& ps = *dm.QExistsPartSource;
        set("PurchaseCode", ps.value(QStringLiteral("PurchaseCode")));
        set("PurchaseName", ps.value(QStringLiteral("PurchaseName")));
        // A part-source row without a price gives 0: the line's price is
        // required, and a null one would make null amounts.
        set("Price", ps.field(QStringLiteral("Price")).asFloat());
        set("Discount", ps.value(QStringLiteral("DiscountStr")));
    } else {
        set("Price", standardPrice());
    }
    if (masters::configFlagSet(QStringLiteral("PurchaseLastPriceOnly")))
        set("Price", lastPrice(unit).value_or(0));
}

// Reads QPriceStandard as it stands, giving 0 when it is closed or empty.
double TPoLines::standardPrice() const {
    data::Query& q = *masters::DmProduct->QPriceStandard;
    return q.isActive() && !q.isEmpty() ? q.field(QStringLiteral("PurcPrice")).asFloat() : 0;
}

// The query takes the newest receipt or cash purchase. nullopt means the unit was never bought,
// and callers turn it into 0.
std::optional<double> TPoLines::lastPrice(int unitId) {
    QLastPrice->close();
    QLastPrice->setParam(QStringLiteral("ProductUnits"), unitId);
    if (!masters::openFound(*QLastPrice))
        return std::nullopt;
    return QLastPrice->field(QStringLiteral("Price")).asFloat();
}

void TPoLines::ClearLineProduct() {
    step([&] { clearProduct(); });
}

// Clears only the product cells; the unit, price and amounts stay.
void TPoLines::clearProduct() {
    for (const char* f : {"Product", "ProductCode", "ProductName"})
        set(f, QVariant());
    layoutDirty_ = true;
}

// ---- amounts

void TPoLines::CalculateDtRecord() {
    // A line without a product is not computed and causes no relayout.
    step([&] {
        if (calculateCurrent())
            layoutDirty_ = true;
    });
}

// Writes Total, DiscountAmt, ProductAmount and TaxTotal from lineAmountsOf, passing the kind's
// useWeightSize.
bool TPoLines::calculateCurrent() {
    if (lineInt("Product") < 1)
        return false;
    const PoLineAmounts a = lineAmountsOf(header_, lines_, kind_.useWeightSize);
    set("Total", a.total);
    set("DiscountAmt", a.discountAmt);
    set("ProductAmount", a.productAmount);
    set("TaxTotal", a.taxTotal);
    return true;
}

// ---- the grid

PoGridEntry TPoLines::DgDtEnter() {
    // Lines cannot be entered before the order has a vendor.
    if (vendorId() <= 0)
        return PoGridEntry::NoVendor;
    // The foreign order offers no tax list (its vendor's group gives the
    // code, at rate 0): a group without one must not shut the lines.
    if (!kind_.foreign && int(data::variantToFloat(header_.value(QStringLiteral("TaxCode")))) <= 0) {
        ui::showMessage(t("ยังไม่ได้ระบุรหัสภาษี"));
        return PoGridEntry::NoTaxCode;
    }
    return PoGridEntry::Allowed;
}

// Only a line with a product can be deleted. The afterDelete hook also fires inside this step and
// only marks the order.
bool TPoLines::DeleteLine() {
    return step([&] {
        if (!lines_.isActive() || lines_.isEmpty() || lineInt("Product") < 1)
            return false;
        lines_.remove();
        orderDirty_ = true;
        return true;
    });
}

// Groups several calls so that their recalculations and callbacks happen once, at the end.
void TPoLines::Batch(const std::function<void()>& body) {
    step([&] { body(); });
}

void TPoLines::DgDtFieldChanged(const QString& field) {
    const bool amounts = field.compare(QStringLiteral("Quantity"), Qt::CaseInsensitive) == 0 ||
                         field.compare(QStringLiteral("Price"), Qt::CaseInsensitive) == 0 ||
                         field.compare(QStringLiteral("Discount"), Qt::CaseInsensitive) == 0;
    if (!amounts)
        return;
    // Outside an operation, the change opens its own step so the flag is flushed at once.
    if (depth_ > 0)
        lineDirty_ = true;
    else
        step([&] { lineDirty_ = true; });
}

// A line reached with no type becomes a goods line.
void TPoLines::ColumnEntered() {
    if (lines_.isActive() && !lines_.isEmpty() && lineText("ProductType").isEmpty())
        set("ProductType", QStringLiteral("P"));
}

} // namespace zelt::purchasing
