#pragma once

#include "platform/data/DataSet.h"
#include "purchasing/PoAmounts.h"

namespace zelt::purchasing {

// Grid updates of a data set suspended for one scope (the form fills or
// walks many lines by program).
class ControlsOff {
public:
    explicit ControlsOff(data::DataSet& ds)
        : ds_(ds) {
        ds_.disableControls();
    }
    ~ControlsOff() { ds_.enableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    data::DataSet& ds_;
};

// The order's amounts worked out on its data sets: the header (Price_IE,
// TaxRate, the three discounts, TaxTotal) and its lines (Quantity,
// QWeightSize, Price, Discount, TaxRate). A missing price counts as 0.

// The amounts of the current line as its cells give them (not written).
PoLineAmounts lineAmountsOf(data::DataSet& hd, data::DataSet& dt, bool useWeightSize);

// The amounts of the current line; a line without a product is left alone.
void calculateLineRecord(data::DataSet& hd, data::DataSet& dt, bool useWeightSize);

// Every line's amounts and number (PoRecNo 1..n in grid order), then the
// header's totals and discounts from the lines that have a product (a line
// without one is dropped on save, so it counts nothing); the current line
// stays current. While the
// VAT was typed over (taxAdjusted) the typed TaxTotal stays. The footer
// values and whether discounts were refused come back to the caller, who
// tells the user (mixedDiscountMessage).
PoTotals calculateOrder(data::DataSet& hd, data::DataSet& dt, bool useWeightSize, bool taxAdjusted);

} // namespace zelt::purchasing
