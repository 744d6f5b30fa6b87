// Numbers and dates typed into edits, read from files or stored as text: each
// conversion either throws its conversion error or gives a value that writes
// back to a text converting to the same value.

#include "FuzzCheck.h"
#include "platform/format/Convert.h"
#include "platform/format/FloatFormat.h"

#include <cmath>

using namespace zelt;

namespace {

template <typename F> bool converts(F&& convert) {
    try {
        convert();
        return true;
    } catch (const format::ConversionError& e) {
        FUZZ_CHECK(!e.message().isEmpty(), "a conversion error carries its message");
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QString input = fuzz::text(data, size);

    double number = 0;
    if (converts([&] { number = format::strToFloat(input); })) {
        FUZZ_CHECK(std::isfinite(number), "a converted number is finite");
        // The general format keeps 15 significant digits; the largest
        // doubles round up beyond the range there.
        if (std::fabs(number) < 1e308) {
            const double again = format::strToFloat(format::floatToStr(number));
            FUZZ_CHECK(std::fabs(again - number) <= std::fabs(number) * 1e-14,
                       "the general format reads back");
        }
    }

    int whole = 0;
    if (converts([&] { whole = format::strToInt(input); }))
        FUZZ_CHECK(format::strToInt(QString::number(whole)) == whole, "a whole number reads back");

    QDate date;
    if (converts([&] { date = format::strToDate(input); })) {
        FUZZ_CHECK(date.isValid(), "a converted date is valid");
        FUZZ_CHECK(format::strToDate(format::dateToStr(date)) == date, "a date reads back from its text");
    }

    QDateTime moment;
    if (converts([&] { moment = format::strToDateTime(input); })) {
        FUZZ_CHECK(moment.isValid(), "a converted date and time is valid");
        // Only the date reads back exactly: the text keeps whole seconds.
        FUZZ_CHECK(format::strToDateTime(format::dateTimeToStr(moment)).date() == moment.date(),
                   "a date and time reads back from its text");
    }
    return 0;
}
