// Discount texts typed into a line or a document ("10%5%", "10/50"), applied
// to an amount, and the shell's other text and rounding helpers on the same
// text. The first 8 bytes are the amount, the rest the text.

#include "FuzzCheck.h"
#include "platform/format/Convert.h"
#include "shell/Helpers.h"

#include <cmath>
#include <cstring>

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    double amount = 1000;
    if (size >= sizeof amount) {
        std::memcpy(&amount, data, sizeof amount);
        data += sizeof amount;
        size -= sizeof amount;
    }
    const QString text = fuzz::text(data, size);

    try {
        const double left = shell::ApplyDiscountText(text, amount);
        if (shell::TrimLeading(shell::TrimTrailing(text)).isEmpty() && !std::isnan(amount))
            FUZZ_CHECK(left == amount, "no discount leaves the amount");
        if (std::isfinite(left)) {
            // The forms round with 15 or 18 digits to 0 to 6 decimals.
            const int precision = size % 2 ? 15 : 18;
            const int decimals = int(size % 7);
            const double rounded = shell::RoundHalfUp(precision, decimals, left);
            FUZZ_CHECK(shell::RoundHalfUp(precision, decimals, rounded) == rounded,
                       "rounding a rounded amount keeps it");
            FUZZ_CHECK(!(rounded == 0 && std::signbit(rounded)), "a rounded amount is never negative zero");
        }
    } catch (const format::ConversionError&) {
    }

    // Document numbers are padded to the width of their numbering code.
    const int width = size > 0 ? data[0] % 24 - 4 : 6;
    const QString padded = shell::PadLeftTo(text, width);
    FUZZ_CHECK(padded.size() == qMax(width, 0), "a padded number has the width asked for");

    const QString trimmed = shell::TrimTrailing(shell::TrimLeading(text));
    FUZZ_CHECK(trimmed.isEmpty() || (trimmed.front() > u' ' && trimmed.back() > u' '),
               "a trimmed text starts and ends with a character above the blank");
    return 0;
}
