// Amounts in words for any double: 8 raw bytes are the amount (every NaN,
// infinity, denormal and huge value included), the next byte the decimals.
// The whole-number readers get the same 8 bytes as a 64-bit integer.

#include "FuzzCheck.h"
#include "printing/AmountWords.h"

#include <cmath>
#include <cstring>

using namespace zelt;

namespace {

bool onlyThai(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() < 0x0E00 || c.unicode() > 0x0E7F)
            return false;
    return true;
}

bool onlyEnglish(const QString& s) {
    for (const QChar c : s)
        if (!(c >= u'A' && c <= u'Z') && c != u' ')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    double amount = 0;
    qint64 whole = 0;
    if (size < sizeof amount)
        return 0;
    std::memcpy(&amount, data, sizeof amount);
    std::memcpy(&whole, data, sizeof whole);
    // Outside 0 to 18 the decimals are clamped; try a few outside too.
    const int decimals = size > sizeof amount ? int(data[sizeof amount]) % 24 - 2 : 2;

    const QString thai = printing::TellRealThai(decimals, amount);
    const QString thai2 = printing::TellRealThai2(decimals, amount);
    const QString eng = printing::TellRealEng(decimals, amount);
    const QString eng2 = printing::TellRealEng2(decimals, amount);
    for (const QString* t : {&thai, &thai2})
        FUZZ_CHECK(onlyThai(*t), "Thai words are Thai letters only");
    for (const QString* t : {&eng, &eng2})
        FUZZ_CHECK(onlyEnglish(*t), "English words are capitals and blanks only");

    // Every amount of a document (at least one baht, under 9.2 * 10^18) has
    // its words, in each of the four texts.
    const bool readable = std::isfinite(amount) && std::fabs(amount) >= 1 && std::fabs(amount) < 9.2e18;
    if (readable)
        FUZZ_CHECK(!thai.isEmpty() && !thai2.isEmpty() && !eng.isEmpty() && !eng2.isEmpty(),
                   "an amount has its words");
    // All four are empty together.
    FUZZ_CHECK(thai.isEmpty() == eng.isEmpty() && thai.isEmpty() == thai2.isEmpty() &&
                   thai.isEmpty() == eng2.isEmpty(),
               "the four texts agree on whether there is an amount");
    if (!std::isfinite(amount))
        FUZZ_CHECK(thai.isEmpty(), "no words for NaN or infinity");

    const QString thaiWhole = printing::ThaiNumberWords(whole);
    const QString engWhole = printing::EngNumberWords(whole);
    FUZZ_CHECK(thaiWhole.isEmpty() == (whole <= 0) && engWhole.isEmpty() == (whole <= 0),
               "a whole number above 0 has its words");
    FUZZ_CHECK(onlyThai(thaiWhole) && onlyEnglish(engWhole), "whole-number words are letters only");
    return 0;
}
