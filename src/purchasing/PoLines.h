#pragma once

#include "purchasing/PoAmounts.h"
#include "purchasing/PoStatements.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace zelt::data {
class DataSet;
class Query;
} // namespace zelt::data

namespace zelt::purchasing {

// What new lines take from the form rather than from the header row: the
// default receiving warehouse (the first receiving warehouse the user may
// use), and the header's work order and project. The line work order and
// project cells change the last two, so that the following lines take them.
struct PoLineDefaults {
    int warehouseId = 0;
    QString warehouseCode;
    int workOrderId = 0;
    QString workOrderNo;
    int projectId = 0;
    QString projectCode;
};

// A unit as a line holds it.
struct PoLineUnit {
    int id = 0; // 0: none
    QString name;
    int fraction = 0;
    QVariant barCode;
};

// What became of a code typed in the code column.
enum class PoCodeResult {
    Filled,  // the line holds the product, service or charge of the code
    Cleared, // no such code: the line's product is cleared (no message)
    Blank,   // nothing typed: the form moves to the quantity
};

// Whether the line grid may be entered.
enum class PoGridEntry {
    NoVendor,  // the order has no vendor yet: the grid stays where it is
    NoTaxCode, // refused; the user was told, the tax code list takes the focus
    Allowed,
};

// The lines of a purchase order as the grid edits them, without a window:
// a code resolved into a product, service or miscellaneous charge with its
// unit, tax, warehouse, price and discount; the checks of the warehouse,
// lot, unit and the other code cells; area and quantity; price and line
// total; the amounts of a line; deleting a line; several products chosen at
// once. Bound to the order's line data set (the line statement's fields) and
// its header row, read at each step: the vendor (column VendorField), the
// VAT rate, the price basis and the order and delivery dates.
//
// The class owns the lines' field-change and after-delete events: a change
// of quantity, price or discount recalculates the line, and then the form's
// order calculation runs (onOrderChanged), as it does after a line is
// deleted. Within one operation the line is recalculated, the grid laid out
// and the order recalculated once, at its end.
//
// Lookups go through the master-data services (DmProduct, DmService,
// DmMisc), which must exist; codes are bound as parameters, never pasted
// into a statement.
//
// What the form does around it: it lays the grid out when asked
// (onLayout) and at every row change, calling UnitNameEnter then too; it
// fills Defaults at the new-document step (the receiving warehouse, the
// header work order and project cleared) and when the header work order or
// project entry is left. The side dialogs that give a price (the price
// menu's last prices; for local orders F7's purchase history, which comes
// with the receipt module) hand it to EditPriceExit. Lines taken from
// requisitions come with the requisition module: they carry PorqNo,
// PrBackOrder and QuantityOld, which QQntyExit checks. The memo dialog of
// the name columns edits MemoLine and MemoLine2 of the line directly.
class TPoLines {
public:
    // Lives no longer than the two data sets it is bound to.
    TPoLines(const PoKind& kind, data::DataSet& lines, data::DataSet& header);
    ~TPoLines();
    TPoLines(const TPoLines&) = delete;
    TPoLines& operator=(const TPoLines&) = delete;

    const PoKind& kind() const { return kind_; }

    // ---- state the form keeps with the lines
    PoLineDefaults Defaults;
    // The current line's unit when its unit cell was entered (and at every
    // grid layout); a unit that is not found goes back to it.
    PoLineUnit UnitBeforeEdit;

    // ---- the form's part
    std::function<void()> onLayout;                   // lay out the grid (SetDgDtColumn)
    std::function<void(const QString&)> onStatusText; // status bar panel 1
    std::function<void()> onOrderChanged;             // the order's totals (CalculateAll)

    // ---- the code column (the column follows the entry type)
    PoCodeResult CodeExit(int entryType, const QString& code);
    // The company's product, service or charge code, by the line's type.
    PoCodeResult ProductCodeExit(const QString& code);
    // A bar code names a product and one of its units: the line takes both.
    PoCodeResult BarCodeExit(const QString& code);
    // The vendor's own part code names a product and one of its units: the
    // line takes the product, and the unit when it is one the product may be
    // bought in (otherwise the product's first purchase unit).
    PoCodeResult PurchaseCodeExit(const QString& code);
    // Several products chosen at once in the product search: the current
    // line takes the first, a new line each further one; no empty line is
    // left behind. Answers how many lines were filled.
    int AddProducts(const QStringList& codes);

    // Fills the current line from a code: goods, then service, then
    // miscellaneous charge, each branch by the order's kind or the line's
    // type. A unit given (bar code, part code) is taken instead of the first
    // purchase unit. True when the line then has a product.
    bool AssignProduct(const QString& code, const std::optional<PoLineUnit>& unit = std::nullopt);
    // The tax rate, delivery date, vendor's code, price and discount of a
    // line that has no price yet.
    void DefaultLinePrice();
    // The line loses its product; its unit, price and other cells stay.
    void ClearLineProduct();

    // ---- the other cells; each answers whether the code was accepted
    // A plain warehouse (not a storage location) the user may use.
    bool WhCodeExit(const QString& code);
    // A lot valid on the order date (an expired one is told to the user).
    bool LotCodeExit(const QString& code);
    void UnitNameEnter(); // remembers UnitBeforeEdit
    // One of the product's purchase units; a change of unit re-prices the
    // line. An unknown unit puts back UnitBeforeEdit.
    bool UnitNameExit(const QString& unitName);
    // The area of a product priced by area, snapped to whole pieces;
    // answers the area the cell then holds (0 for other products).
    double QSizeExit(double area);
    // The quantity, the warning of a requisition line ordered beyond what is
    // left, and the area of a product priced by area.
    void QQntyExit(double quantity);
    // The price; answers whether the line total may be typed (only without a
    // price).
    bool EditPriceExit(double price);
    bool TotalEditable() const;
    // A total typed on a line without price gives the unit price.
    void TotalExit(double total);
    // Entering or leaving the delivery date: the header's when empty.
    void ShipDateDefault();
    // Entering a column: a line without type is a goods line.
    void ColumnEntered();
    // Local orders only.
    bool ProjectItemCodeExit(const QString& code); // within the line's project
    bool ProcessNoExit(const QString& code);       // among the processes of the header work order
    bool WorkOrderNoDtExit(const QString& number); // also the default of the following lines
    bool ProjectExit(const QString& code);         // also the default of the following lines
    // The text printed instead of the unit name (the unit column's menu);
    // true when the user confirmed it.
    bool EditPrintPackageAs();

    // ---- amounts
    // The amounts of the current line (nothing for a line without product).
    void CalculateDtRecord();
    // The order's totals and line numbers are the order's
    // (calculateOrder); onOrderChanged asks the form for them.

    // Fills or changes many lines by program (a copy) as one operation: the
    // line, the grid and the order are worked out once, at its end.
    void Batch(const std::function<void()>& body);

    // ---- the grid
    PoGridEntry DgDtEnter();
    // Deletes the current line when it has a product; true when it did.
    bool DeleteLine();
    // The cell-change rule; bound to the lines' field changes.
    void DgDtFieldChanged(const QString& field);

private:
    template <typename F> decltype(auto) step(F&& body);
    void flush();
    void dropPending();
    void makeCellQueries();
    void edit();
    QVariant value(const char* field) const;
    void set(const char* field, const QVariant& value);
    int lineInt(const char* field) const; // a key or count; 0 when empty
    double lineFloat(const char* field) const;
    QString lineText(const char* field) const; // trimmed
    int vendorId() const;
    double headerTaxRate() const;
    QDate headerDate(const char* field) const;
    double lineTaxRate(int taxCode) const;
    void setUnit(const PoLineUnit& unit);
    // The unit a lookup found: its id (in the column named), name, fraction
    // and bar code.
    static PoLineUnit unitOf(data::Query& q, const char* idField);
    // Looks a typed code up by one parameter: the row's Id and the code
    // column named, 0 and empty when there is no row.
    static bool findCode(data::Query& q, const char* param, const QString& text, const char* codeField,
                         int& id, QString& code);
    PoLineUnit firstPurchaseUnit(int product);
    void assignGoods(const QString& code, const std::optional<PoLineUnit>& unit);
    void assignOther(const QString& code, bool service);
    void clearProduct();
    void defaultPrice();
    double standardPrice() const; // of the unit ExistsPartSource was asked about
    std::optional<double> lastPrice(int unitId);
    void repriceForUnit();
    bool productSizes(double& width, double& length);
    bool calculateCurrent();

    PoKind kind_;
    data::DataSet& lines_;
    data::DataSet& header_;
    std::unique_ptr<data::Query> QLastPrice;
    std::unique_ptr<data::Query> QSizes;
    std::unique_ptr<data::Query> QGetProcessCode;
    std::unique_ptr<data::Query> QgetWorkOrder;
    std::unique_ptr<data::Query> QGetProject;
    int depth_ = 0;
    bool lineDirty_ = false;
    bool layoutDirty_ = false;
    bool orderDirty_ = false;
};

template <typename F> decltype(auto) TPoLines::step(F&& body) {
    if (depth_ > 0)
        return body();
    ++depth_;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            body();
            --depth_;
            flush();
        } else {
            auto result = body();
            --depth_;
            flush();
            return result;
        }
    } catch (...) {
        dropPending();
        throw;
    }
}

} // namespace zelt::purchasing
