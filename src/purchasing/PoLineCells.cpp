// The cells of an order line other than its code: warehouse, lot, unit,
// area, quantity, price, total, delivery date, and the project, work order
// and process cells of local orders.
#include "purchasing/PoLines.h"

#include "masters/Dm_Product.h"
#include "masters/MasterQuery.h"
#include "platform/data/Query.h"
#include "platform/format/FloatFormat.h"
#include "platform/ui/Modal.h"
#include "shell/Helpers.h"

#include <cmath>

namespace zelt::purchasing {

namespace {

// The process of the header's work order by the process code.
const char* const kProcessSql = "Select M.Id, M.Code\n"
                                "From WorkOrderHd H\n"
                                "Inner Join WorkOrderDt D On (D.WorkOrderHd = H.Id)\n"
                                "Inner Join Misc M On (M.Id = D.Process)\n"
                                "Where (H.WorkOrderNo = :WorkOrderNo) And (M.Code = :Code)";

// Finds a work order header by its number. findCode reads Id and WorkOrderNo from the first row.
const char* const kWorkOrderSql = "Select Id, WorkOrderNo From WorkOrderHd Where WorkOrderNo = :WorkOrderNo";

// Finds a project by its code. ProjectExit reads the project's Id and Code through findCode.
const char* const kProjectSql = "Select Id, Code From Project Where Code = :Code";

// The order line column holding the text printed instead of the unit name.
constexpr int kPrintPackageAsLength = 40;

QString t(const char* text) {
    return QString::fromUtf8(text);
}

// Square centimetres in a square metre: sizes are in centimetres, areas in
// square metres.
constexpr double kCm2PerM2 = 10000;

// Gives the area of a number of pieces, then rounds it with RoundHalfUp. Example: 120 cm × 250 cm
// × 4 pieces = 120000 cm², which divided by 10000 is 12 m².
double areaOf(double width, double length, double quantity) {
    return shell::RoundHalfUp(18, 3, width * quantity * length / kCm2PerM2);
}

} // namespace

// Called once from the constructor. Each query is then reused with close, bind and open on every
// lookup.
void TPoLines::makeCellQueries() {
    QGetProcessCode.reset(masters::makeMasterQuery("QGetProcessCode", kProcessSql, nullptr));
    QgetWorkOrder.reset(masters::makeMasterQuery("QgetWorkOrder", kWorkOrderSql, nullptr));
    QGetProject.reset(masters::makeMasterQuery("QGetProject", kProjectSql, nullptr));
}

// The shared lookup for the work-order and project cells. The out parameters are always written:
// on a miss, id becomes 0 and code becomes empty, so the caller clears the cell.
bool TPoLines::findCode(data::Query& q, const char* param, const QString& text, const char* codeField,
                        int& id, QString& code) {
    q.close();
    masters::bindTyped(q, QString::fromUtf8(param), text);
    const bool found = masters::openFound(q);
    id = found ? q.field(QStringLiteral("Id")).asInteger() : 0;
    code = found ? q.field(QString::fromUtf8(codeField)).asString() : QString();
    return found;
}

// Each exit runs inside step, so the line recalculation, grid layout and order update fire once,
// when the outermost step ends.
bool TPoLines::WhCodeExit(const QString& code) {
    return step([&] {
        masters::TDmProduct& dm = *masters::DmProduct;
        // Goods are received into a warehouse, not into one of its storage
        // locations; a warehouse without the flag is a plain one, as the
        // warehouse search lists it.
        const bool plain =
            dm.ExistsWarehouse(code) &&
            dm.QChkWarehouse->field(QStringLiteral("islocation")).asString().trimmed() != QStringLiteral("Y");
        set("WhCode", plain ? dm.QChkWarehouse->value(QStringLiteral("Code")) : QVariant());
        set("Warehouse", plain ? dm.QChkWarehouse->value(QStringLiteral("Id")) : QVariant());
        // An unknown code and a storage location are treated alike: both clear WhCode and
        // Warehouse and return false.
        return plain;
    });
}

bool TPoLines::LotCodeExit(const QString& code) {
    return step([&] {
        masters::TDmProduct& dm = *masters::DmProduct;
        // The lot is looked up as of the header's PoDate. A miss clears both lot cells.
        const bool found = dm.ExistsLotNo(code, headerDate("PoDate"));
        set("LotCode", found ? dm.QChkLotNo->value(QStringLiteral("Code")) : QVariant());
        set("LotNo", found ? dm.QChkLotNo->value(QStringLiteral("Id")) : QVariant());
        return found;
    });
}

// Takes a snapshot of the unit before the user edits it. UnitNameExit uses it to restore the unit
// after an invalid name and to tell whether the unit really changed.
void TPoLines::UnitNameEnter() {
    if (!lines_.isActive() || lines_.isEmpty()) {
        UnitBeforeEdit = {};
        return;
    }
    UnitBeforeEdit.id = lineInt("ProductUnits");
    UnitBeforeEdit.name = data::variantToString(value("UnitName"));
    UnitBeforeEdit.fraction = lineInt("Fraction");
    UnitBeforeEdit.barCode = value("BarCode");
}

bool TPoLines::UnitNameExit(const QString& unitName) {
    return step([&] {
        masters::TDmProduct& dm = *masters::DmProduct;
        // A name that is not a purchase unit of the product puts back the snapshot taken by
        // UnitNameEnter and returns false.
        if (!dm.ExistsProductUnit(lineInt("Product"), unitName, masters::UnitFlag::Purc)) {
            setUnit(UnitBeforeEdit);
            return false;
        }
        const PoLineUnit unit = unitOf(*dm.QChkUnit, "Id");
        setUnit(unit);
        // Only a different unit id triggers repricing. Re-entering the same unit keeps the line's
        // price and codes.
        if (unit.id != UnitBeforeEdit.id)
            repriceForUnit();
        return true;
    });
}

// Unlike defaultPrice, a vendor price fills only a zero price, and the standard price replaces the
// price only when it is positive. A typed price therefore survives a unit change, unless
// PurchaseLastPriceOnly is set.
void TPoLines::repriceForUnit() {
    masters::TDmProduct& dm = *masters::DmProduct;
    const int unit = lineInt("ProductUnits");
    if (dm.ExistsPartSource(unit, vendorId())) {
        data::Query& ps = *dm.QExistsPartSource;
        set("PurchaseCode", ps.value(QStringLiteral("PurchaseCode")));
        set("PurchaseName", ps.value(QStringLiteral("PurchaseName")));
        // The vendor's price only fills a line without one.
        const double vendorPrice = ps.field(QStringLiteral("Price")).asFloat();
        if (lineFloat("Price") == 0 && vendorPrice > 0)
            set("Price", vendorPrice);
        set("Discount", ps.value(QStringLiteral("DiscountStr")));
    } else {
        // The vendor has no code of its own for this unit.
        set("PurchaseCode", QVariant());
        set("PurchaseName", QVariant());
        const double standard = standardPrice();
        if (standard > 0)
            set("Price", standard);
    }
    // With PurchaseLastPriceOnly set, the last price paid for this unit overrides everything
    // above. A unit never bought gets 0.
    if (masters::configFlagSet(QStringLiteral("PurchaseLastPriceOnly")))
        set("Price", lastPrice(unit).value_or(0));
}

// Reads the product's width and length. Returns false when the product is missing or either size
// is not positive, which keeps QSizeExit from dividing by zero.
bool TPoLines::productSizes(double& width, double& length) {
    QSizes->close();
    QSizes->setParam(QStringLiteral("Id"), lineInt("Product"));
    if (!masters::openFound(*QSizes))
        return false;
    width = QSizes->field(QStringLiteral("Size_W")).asFloat();
    length = QSizes->field(QStringLiteral("Size_L")).asFloat();
    return width > 0 && length > 0;
}

double TPoLines::QSizeExit(double area) {
    return step([&] {
        // Only products priced by volume carry an area; every other line gets 0.
        if (lineText("PriceByVolumn") != QStringLiteral("Y")) {
            set("QWeightSize", 0);
            return 0.0;
        }
        set("QWeightSize", area);
        double width = 0;
        double length = 0;
        // Without usable sizes, the typed area is kept as entered and the quantity is left alone.
        if (!productSizes(width, length))
            return area;
        // Whole pieces, the nearest number (a half to the even one); the
        // area is then that of those pieces.
        const double quantity = std::nearbyint(area * kCm2PerM2 / (length * width));
        set("Quantity", quantity);
        // Example: 1.3 m² of 60 × 100 cm pieces gives 13000 / 6000 = 2.17, rounded to 2 pieces.
        // The area then snaps to 1.2 m².
        const double snapped = areaOf(width, length, quantity);
        set("QWeightSize", snapped);
        return snapped;
    });
}

void TPoLines::QQntyExit(double quantity) {
    step([&] {
        // The quantity is written only when it differs or is null, so an unchanged quantity is not
        // written again.
        if (lineFloat("Quantity") != quantity || value("Quantity").isNull())
            set("Quantity", quantity);
        // A requisition line may be ordered up to what the requisition has
        // left; beyond it the user is warned and the quantity stays.
        if (!kind_.foreign && !lineText("PorqNo").isEmpty()) {
            // What may still be ordered is the requisition's back order plus what this line held
            // before. Example: back order 5 plus old quantity 3 gives 8; a quantity of 10 warns
            // with 8 but is kept.
            const double left = lineFloat("PrBackOrder") + lineFloat("QuantityOld");
            if (left - lineFloat("Quantity") < 0)
                ui::showMessage(t("สั่งเกินกำหนด ") + format::floatToStr(left) + t(" ได้"));
        }
        double width = 0;
        double length = 0;
        // For goods priced by volume whose sizes are usable, the area follows the quantity.
        if (lineText("ProductType") == QStringLiteral("P") &&
            lineText("PriceByVolumn") == QStringLiteral("Y") && productSizes(width, length))
            set("QWeightSize", areaOf(width, length, lineFloat("Quantity")));
    });
}

// Returns whether the total cell may be typed, which is true only while the price is zero.
bool TPoLines::EditPriceExit(double price) {
    step([&] { set("Price", price); });
    return TotalEditable();
}

bool TPoLines::TotalEditable() const {
    return lineFloat("Price") == 0;
}

// priceFromTotal decides whether a price can be derived. When it can, the discount is reset to "0"
// together with the new price.
void TPoLines::TotalExit(double total) {
    step([&] {
        const std::optional<double> price = priceFromTotal(lineFloat("Quantity"), total, lineFloat("Price"));
        if (!price)
            return;
        set("Price", *price);
        set("Discount", QStringLiteral("0"));
    });
}

// Fills the header's ShipDate only into an existing line whose ShipDate is null. A date already
// set on the line is kept.
void TPoLines::ShipDateDefault() {
    if (!lines_.isActive() || lines_.isEmpty() || !value("ShipDate").isNull())
        return;
    step([&] { set("ShipDate", headerDate("ShipDate")); });
}

bool TPoLines::ProjectItemCodeExit(const QString& code) {
    return step([&] {
        masters::TDmProduct& dm = *masters::DmProduct;
        // Foreign orders look the work id up under project 0; local orders use the line's own
        // project.
        const int project = kind_.foreign ? 0 : lineInt("Project");
        const bool found = dm.ExistsProjectItemCode(code, project);
        set("ProjectItemCode", found ? dm.QChkProjectItemCode->value(QStringLiteral("code")) : QVariant());
        set("ProjectItemHd", found ? dm.QChkProjectItemCode->value(QStringLiteral("id")) : QVariant());
        return found;
    });
}

// Foreign orders have no process cell, so the method returns false without touching the line.
bool TPoLines::ProcessNoExit(const QString& code) {
    if (kind_.foreign)
        return false;
    return step([&] {
        QGetProcessCode->close();
        // The process must belong to the work order last stored in Defaults by WorkOrderNoDtExit,
        // not to the line's own work order.
        masters::bindTyped(*QGetProcessCode, QStringLiteral("WorkOrderNo"), Defaults.workOrderNo);
        masters::bindTyped(*QGetProcessCode, QStringLiteral("Code"), code);
        const bool found = masters::openFound(*QGetProcessCode);
        set("ProcessId", found ? QGetProcessCode->value(QStringLiteral("Id")) : QVariant(0));
        set("ProcessNo", found ? QGetProcessCode->value(QStringLiteral("Code")) : QVariant(QString()));
        return found;
    });
}

bool TPoLines::WorkOrderNoDtExit(const QString& number) {
    if (kind_.foreign)
        return false;
    return step([&] {
        // findCode writes straight into Defaults. The found or cleared work order therefore also
        // becomes the default for goods assigned later and for the process lookup.
        const bool found = findCode(*QgetWorkOrder, "WorkOrderNo", number, "WorkOrderNo",
                                    Defaults.workOrderId, Defaults.workOrderNo);
        set("WorkOrderHd", Defaults.workOrderId);
        set("WorkOrderNo", Defaults.workOrderNo);
        return found;
    });
}

bool TPoLines::ProjectExit(const QString& code) {
    if (kind_.foreign)
        return false;
    return step([&] {
        // As with the work order, the found or cleared project becomes the default that
        // assignGoods gives to lines that have no project.
        const bool found =
            findCode(*QGetProject, "Code", code, "Code", Defaults.projectId, Defaults.projectCode);
        set("Project", Defaults.projectId);
        set("ProjectCode", Defaults.projectCode);
        return found;
    });
}

bool TPoLines::EditPrintPackageAs() {
    if (kind_.foreign || !lines_.isActive() || lines_.isEmpty())
        return false;
    // Cancelling the input box changes nothing. Accepted text is cut to the column's 40
    // characters.
    const std::optional<QString> text = ui::inputBox(t("คำอธิบายแทนชื่อหน่วย"), t("คำอธิบายแทนชื่อหน่วย"),
                                                     data::variantToString(value("PrintPackageAs")));
    if (!text)
        return false;
    step([&] { set("PrintPackageAs", text->left(kPrintPackageAsLength)); });
    return true;
}

} // namespace zelt::purchasing
