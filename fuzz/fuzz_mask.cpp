// Number masks with hostile values: the first byte picks a value (one of the
// awkward doubles, or the next 8 bytes taken as a raw double), the rest is the
// mask. A mask comes from a report file or a setting, the value from a field.

#include "FuzzCheck.h"
#include "platform/format/Convert.h"
#include "platform/format/FloatFormat.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using namespace zelt;

namespace {

constexpr double kAwkward[] = {
    0.0,
    -0.0,
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    HUGE_VAL,
    -HUGE_VAL,
    DBL_MAX,
    -DBL_MAX,
    DBL_MIN,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    9.2233720368547758e18,
    1e15,
    0.5,
    -0.005,
    2.675,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned pick = data[0];
    ++data;
    --size;
    double value = 0;
    if (pick < std::size(kAwkward)) {
        value = kAwkward[pick];
    } else if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    } else {
        value = double(pick) - 100;
    }
    const QString mask = fuzz::text(data, size);

    const QString general = format::floatToStr(value);
    FUZZ_CHECK(!general.isEmpty(), "every value has a general text");
    // The largest doubles round up beyond the range at 15 digits.
    if (std::isfinite(value) && std::fabs(value) < 1e308) {
        const double again = format::strToFloat(general);
        FUZZ_CHECK(std::fabs(again - value) <= std::fabs(value) * 1e-14, "the general text reads back");
    }

    const QString formatted = format::formatFloat(mask, value);
    if (mask.isEmpty() || !std::isfinite(value))
        FUZZ_CHECK(formatted == general, "no mask, or no finite value, gives the general text");

    // The amount mask of every document: the text reads back to the value
    // rounded to cents, from the 15 significant digits the mask shows.
    if (std::isfinite(value) && std::fabs(value) < 1e12) {
        const QString amount = format::formatFloat(u"0.00", value);
        const double cents = format::strToFloat(amount);
        FUZZ_CHECK(std::fabs(cents - value) <= 0.005 + std::fabs(value) * 1e-14, "an amount reads back");
    }
    return 0;
}
