#pragma once

#include <QString>

#include <vector>

namespace zelt::data {
class Database;
} // namespace zelt::data

namespace zelt::imports {

// What the cost sheet reads of a lot, added up but not yet rounded.
struct LotProduct {
    QString code;
    QString thaiName;
    double quantity = 0; // in the product's smallest unit
    double total = 0;    // foreign amount
    double baht = 0;     // each line at its own document's rate
    double duty = 0;     // the product's share of its duty rows
};

struct LotData {
    // The products of the lot's counted lines, ordered by code.
    std::vector<LotProduct> products;
    // The lot's import expenses in baht, net of VAT, not yet rounded.
    double expense = 0;
    // The currency of the documents whose lines count: empty when they are
    // in more than one (or none), and then oneCurrency is false.
    QString currencyCode;
    bool oneCurrency = true;
};

// Reads the lot on the company connection. A lot without counted lines gives
// no products (and nothing else is read).
LotData readLot(data::Database& db, int lotId);

} // namespace zelt::imports
