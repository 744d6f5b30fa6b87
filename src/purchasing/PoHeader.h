#pragma once

#include "purchasing/PoStatements.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace zelt::data {
class DataSet;
class Query;
} // namespace zelt::data

namespace zelt::shell {
class TDM;
} // namespace zelt::shell

namespace zelt::purchasing {

// What leaving the header's project entry decided.
enum class PoProjectLeft {
    Refused, // a closed project on a new order: told, the project emptied
    Disable, // accepted; the entry is closed for the rest of this order
    Keep,    // accepted on a stored open order; the entry stays open
};

// The header entries that feed the order's lines or its terms, without a
// window: the vendor's terms and contact, the project, the delivery date,
// the currency with its rate. Each step reads and writes the order's header
// and line data sets; the form calls it when the user leaves the entry and
// then lays the grid out and enables its controls as answered.
class PoHeaderEntries {
public:
    PoHeaderEntries(const PoKind& kind, data::DataSet& header, data::DataSet& lines, shell::TDM& dm);
    ~PoHeaderEntries();
    PoHeaderEntries(const PoHeaderEntries&) = delete;
    PoHeaderEntries& operator=(const PoHeaderEntries&) = delete;

    // ---- vendor (local orders)
    // The vendor entry left with a vendor found: its tax code with the
    // code's rate and its credit term become the order's.
    void vendorLeft(const data::DataSet& vendor);
    // An order addressed to nobody yet is addressed to the vendor's first
    // contact, when it has one.
    void fillAttnName();

    // ---- project
    // Entering the project entry: the project the order had.
    void projectEntered();
    // Leaving it, with the row the entry found (null: none or empty). A
    // stored open order that changes its project takes every line along
    // (local lines carry a project), and the lines' work ids are cleared.
    PoProjectLeft projectLeft(const data::DataSet* project, bool newOrder, bool storedOpen);
    int LoadedProjectId = 0;

    // ---- delivery date
    // A date beyond the running year plus one is refused: told, and the
    // server's date takes its place (false). A valid date becomes every
    // line's delivery date.
    bool shipDateLeft();

    // ---- currency and rate (local orders)
    // A currency chosen in the list: the main currency has rate 1 and no
    // quotation; another takes its latest purchase quotation. True when the
    // rate may be typed (another currency).
    bool currencyChosen();
    // Whether the order's currency is another than the company's.
    bool foreignCurrency() const;
    // The full amount or the divisor left: the rate from the quotation.
    void quotientLeft();
    // The rate left: a rate the quotation no longer gives drops it.
    void rateLeft();

private:
    double headerFloat(const char* column) const;
    void setHeader(const char* column, const QVariant& value);

    PoKind kind_;
    data::DataSet& header_;
    data::DataSet& lines_;
    shell::TDM& dm_;
    std::unique_ptr<data::Query> QGetAttn;
};

} // namespace zelt::purchasing
