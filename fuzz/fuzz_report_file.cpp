// Report files: edited by hand or in the print-form editor, so anything may
// be in them. A file either fails with a report error or gives a definition
// whose lengths are lengths and whose band names are unique.

#include "FuzzCheck.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportError.h"

#include <cmath>

using namespace zelt;

namespace {

bool isLength(double v) {
    return std::isfinite(v) && v >= 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    report::ReportDefinition def;
    try {
        def = report::parseReport(xml, QStringLiteral("fuzz.zrp"));
    } catch (const report::ReportError& e) {
        FUZZ_CHECK(!e.text().isEmpty(), "a report error says what is wrong");
        return 0;
    }
    FUZZ_CHECK(def.version >= 1 && def.version <= report::ReportDefinition::kVersion, "a version it reads");
    FUZZ_CHECK(isLength(def.pageSize.width()) && isLength(def.pageSize.height()), "the page has a size");
    FUZZ_CHECK(isLength(def.margins.left()) && isLength(def.margins.top()) && isLength(def.margins.right()) &&
                   isLength(def.margins.bottom()) && isLength(def.fontSize),
               "margins and font size are lengths");
    // A report's queries may only read: each is one SELECT, or refused.
    for (const report::QueryDef& q : std::as_const(def.queries)) {
        const QString fault = report::selectOnlyFault(q.sql);
        FUZZ_CHECK(fault.isEmpty() || !q.sql.trimmed().isEmpty() || fault.contains(u"empty"),
                   "an empty query is refused as empty");
        FUZZ_CHECK(!fault.isEmpty() || q.sql.contains(QLatin1String("select"), Qt::CaseInsensitive),
                   "an accepted query selects");
    }
    for (const report::Band& b : std::as_const(def.bands)) {
        FUZZ_CHECK(isLength(b.height), "a band's height is a length");
        for (const report::ReportObject& o : b.objects) {
            FUZZ_CHECK(isLength(o.rect.x()) && isLength(o.rect.y()) && isLength(o.rect.width()) &&
                           isLength(o.rect.height()),
                       "an object's place and size are lengths");
            FUZZ_CHECK(isLength(o.penWidth) && isLength(o.padding) && isLength(o.font.size) &&
                           isLength(o.borders.width),
                       "pen, padding, font size and border are lengths");
        }
        int sameName = 0;
        for (const report::Band& other : std::as_const(def.bands))
            sameName += other.name.compare(b.name, Qt::CaseInsensitive) == 0;
        FUZZ_CHECK(sameName == 1, "band names are unique");
    }
    return 0;
}
