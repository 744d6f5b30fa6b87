#pragma once

#include "platform/report/Evaluator.h"

#include <QString>

#include <functional>

namespace zelt::printing {

// The quantity texts of the company data module (TDM::FormatQtyInUnits,
// FormatQtyPart, FormatQtyStockUnit), handed in by whoever prints, so that
// these functions need no company of their own.
struct QuantityTexts {
    std::function<QString(int unitId, double qty)> inUnits;
    std::function<QString(int unitId, int part, double qty)> part;
    std::function<QString(int unitId, double qty)> stockUnit;
};

// The program's functions for report files, answered as texts:
//   TELL_REAL_THAI(amount, decimals)   Thai amount in words, baht and satang
//   TELL_REAL_THAI2(amount, decimals)  Thai number in words with a point
//   TELL_REAL_ENG(amount, decimals)    English amount in words, baht and satang
//   TELL_REAL_ENG2(amount, decimals)   English number in words with a point
//   ONHANDQUANTITY(qty in smallest units, unit id)        quantity in units
//   ONHANDQUANTITYLSUNIT(qty in smallest units, unit id, part 1 or 2)
//   FRACSMALLBYSTOCK(qty in the unit, unit id)            in the stock unit
// Amounts and quantities are read as numbers, decimals, unit ids and parts
// as whole numbers (the fraction dropped). The quantity functions are there
// only when the texts are given. Other names are left to the engine.
report::UserFunction reportFunctions(QuantityTexts quantities = {});

} // namespace zelt::printing
