// Numbers and dates typed into edits and grid cells, read from files or stored
// as text: each conversion either fails with its conversion error or gives a
// value that writes back to a text converting to the same value.

#include "FuzzCheck.h"
#include "platform/format/Convert.h"
#include "platform/format/FloatFormat.h"
#include "platform/ui/GridEditors.h"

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

// The document grid's cells: what is typed becomes the field's value, and
// the value's edit text becomes the same value again.
void checkCells(const QString& input) {
    using data::ValueKind;
    using ui::EditorKind;
    const struct {
        EditorKind kind;
        ValueKind field;
        const char* editFormat;
    } cells[] = {
        {EditorKind::Number, ValueKind::Float, ""},  {EditorKind::Number, ValueKind::Float, "#,##0.00"},
        {EditorKind::Text, ValueKind::Int, ""},      {EditorKind::Date, ValueKind::Date, ""},
        {EditorKind::Text, ValueKind::DateTime, ""}, {EditorKind::Code, ValueKind::Text, ""},
    };
    for (const auto& c : cells) {
        const QString editFormat = QString::fromLatin1(c.editFormat);
        const ui::CellValue typed = ui::cellValueOf(input, c.kind, c.field, false);
        if (!typed.ok() || typed.value.isNull())
            continue;
        const QVariant& value = typed.value;
        if (value.typeId() == QMetaType::Double && std::fabs(value.toDouble()) >= 1e308)
            continue; // 15 digits of the largest doubles round beyond the range
        const ui::CellValue again =
            ui::cellValueOf(ui::cellEditText(value, c.kind, c.field, editFormat), c.kind, c.field, false);
        FUZZ_CHECK(again.ok(), "a cell's edit text converts");
        switch (value.typeId()) {
        case QMetaType::Double: {
            const double v = value.toDouble();
            const double slack = editFormat.isEmpty() ? 0 : 0.005;
            FUZZ_CHECK(std::fabs(again.value.toDouble() - v) <= slack + std::fabs(v) * 1e-14,
                       "a number cell keeps its value");
            break;
        }
        case QMetaType::QDateTime:
            FUZZ_CHECK(again.value.toDateTime().date() == value.toDateTime().date(),
                       "a date cell keeps its date");
            break;
        default:
            FUZZ_CHECK(again.value == value, "a cell keeps its value");
        }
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
    checkCells(input);
    return 0;
}
