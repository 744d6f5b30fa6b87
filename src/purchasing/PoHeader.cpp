/*
 * Carries out the order header's entry steps without a window. Each method reads the header data
 * set and writes header fields through setHeader; the project and delivery-date steps also push
 * their result onto every line through forEveryLine. Foreign orders leave the vendor, attention
 * and currency steps at once. projectLeft compares against LoadedProjectId, so projectEntered must
 * have recorded it first. The attention lookup uses the class's own QGetAttn query, while the
 * currency step reads the currency list held by the TDM passed in.
 */
#include "purchasing/PoHeader.h"

#include "masters/MasterQuery.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoAmounts.h"
#include "shell/U_DM.h"

#include <QDateTime>

namespace zelt::purchasing {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// A data set counts as editable only when it is open and holds at least one record. The steps
// below return early otherwise, so a closed or empty header or line set is left untouched.
bool editable(const data::DataSet& ds) {
    return ds.isActive() && !ds.isEmpty();
}

// Sets a column of every line, in one pass that the grid sees once; the
// current line stays current.
template <typename F> void forEveryLine(data::DataSet& lines, F&& set) {
    if (!editable(lines))
        return;
    // The current record number is saved so the grid ends on the row the user was on.
    const int current = lines.recNo();
    // Controls are disabled so the grid does not redraw for each row. enableControls runs on the
    // normal path and also before an exception is rethrown, so the grid is never left frozen.
    lines.disableControls();
    try {
        for (int row = 0; row < lines.recordCount(); ++row) {
            lines.setRecNo(row);
            // Each row is put into edit and posted before the cursor moves on, because the set
            // callback writes into whatever record is current.
            lines.edit();
            set(lines);
            lines.post();
        }
        lines.setRecNo(current);
    } catch (...) {
        lines.enableControls();
        throw;
    }
    lines.enableControls();
}

} // namespace

// QGetAttn lists a vendor's contacts ordered by Id. fillAttnName takes the first row, which is the
// contact with the lowest Id.
PoHeaderEntries::PoHeaderEntries(const PoKind& kind, data::DataSet& header, data::DataSet& lines,
                                 shell::TDM& dm)
    : kind_(kind)
    , header_(header)
    , lines_(lines)
    , dm_(dm)
    , QGetAttn(masters::makeMasterQuery(
          "QGetAttn", "Select Name From vendorcontact Where (Vendor = :vendor) Order By Id", nullptr)) {}

PoHeaderEntries::~PoHeaderEntries() = default;

double PoHeaderEntries::headerFloat(const char* column) const {
    return header_.value(QLatin1String(column)).toDouble();
}

// Puts the header into edit on every call before writing, so callers need no separate edit. The
// record is not posted here.
void PoHeaderEntries::setHeader(const char* column, const QVariant& value) {
    header_.edit();
    header_.setValue(QLatin1String(column), value);
}

// ------------------------------------------------------------------ vendor

void PoHeaderEntries::vendorLeft(const data::DataSet& vendor) {
    // The vendor's TaxCode, TaxRate and DueDays overwrite the header's TaxCode, TaxRate and
    // CreditDays, replacing any values typed before.
    if (kind_.foreign || !editable(header_) || !editable(vendor))
        return;
    setHeader("TaxCode", vendor.value(QStringLiteral("TaxCode")));
    setHeader("TaxRate", vendor.value(QStringLiteral("TaxRate")));
    setHeader("CreditDays", vendor.value(QStringLiteral("DueDays")));
}

void PoHeaderEntries::fillAttnName() {
    // Runs only while AttnName is blank after trimming, so a name the user typed is never
    // overwritten.
    if (kind_.foreign || !editable(header_) ||
        !header_.value(QStringLiteral("AttnName")).toString().trimmed().isEmpty())
        return;
    const int vendor = header_.value(QStringLiteral("Vendor")).toInt();
    // A missing or non-positive vendor id skips the query.
    if (vendor <= 0)
        return;
    // The query is closed before its parameter is set so it can be reopened for another vendor. It
    // is closed again afterwards.
    QGetAttn->close();
    QGetAttn->setParam(QStringLiteral("vendor"), vendor);
    QGetAttn->open();
    if (!QGetAttn->isEmpty())
        setHeader("AttnName", QGetAttn->field(QStringLiteral("Name")).value());
    QGetAttn->close();
}

// ----------------------------------------------------------------- project

void PoHeaderEntries::projectEntered() {
    // Records the header's project on entry, or 0 when the header is closed or empty. projectLeft
    // compares against this value to see whether the project changed.
    LoadedProjectId = editable(header_) ? header_.value(QStringLiteral("Project")).toInt() : 0;
}

PoProjectLeft PoHeaderEntries::projectLeft(const data::DataSet* project, bool newOrder, bool storedOpen) {
    // found is false for a null pointer or a closed or empty project set, and the code then treats
    // the project as id 0.
    const bool found = project && editable(*project);
    // A closed project (Closed is "Y" after trimming) is refused only on a new order; a stored
    // order may keep one.
    if (found && newOrder &&
        project->value(QStringLiteral("Closed")).toString().trimmed() == QStringLiteral("Y")) {
        ui::showMessage(s("ไม่สามารถอ้างโครงการที่ปิดแล้วได้"));
        setHeader("Project", QVariant());
        return PoProjectLeft::Refused;
    }
    // Except on a stored open order, the project is accepted and the lines are left as they are.
    if (!storedOpen)
        return PoProjectLeft::Disable;
    // Example: a stored order loaded with project 12 whose entry is cleared gives id 0. Since 0
    // differs from 12, every line loses its project, project code and work ids.
    const int id = found ? project->value(QStringLiteral("Id")).toInt() : 0;
    // The lines of a local order carry the project: a stored order moved to
    // another project takes its lines along, and their work ids, which
    // belong to the old project, go.
    if (!kind_.foreign && id != LoadedProjectId) {
        const QVariant code = found ? project->value(QStringLiteral("Code")) : QVariant();
        forEveryLine(lines_, [&](data::DataSet& line) {
            // A non-positive id writes null, not 0, into each line's Project.
            line.setValue(QStringLiteral("Project"), id > 0 ? QVariant(id) : QVariant());
            line.setValue(QStringLiteral("ProjectCode"), code);
            line.setValue(QStringLiteral("ProjectItemCode"), QVariant());
            line.setValue(QStringLiteral("ProjectItemHd"), QVariant());
        });
        // Updating LoadedProjectId means a second leave without a change skips the pass over the
        // lines.
        LoadedProjectId = id;
    }
    return PoProjectLeft::Keep;
}

// ----------------------------------------------------------- delivery date

bool PoHeaderEntries::shipDateLeft() {
    // With no header record there is nothing to check, and the caller carries on as if the date
    // were valid.
    if (!editable(header_))
        return true;
    const QVariant date = header_.value(QStringLiteral("ShipDate"));
    // A null date is accepted. A non-null date that IsDateInRunYear rejects is replaced by the
    // server's date, and the lines are not touched.
    if (!date.isNull() && !dm_.IsDateInRunYear(date.toDate())) {
        ui::showMessage(s("วันที่ ไม่ถูกต้อง !!"));
        setHeader("ShipDate", dm_.GetServerTime().date());
        return false;
    }
    // The header's date, even when null, overwrites every line's ShipDate, including dates that
    // were set on a single line.
    forEveryLine(lines_, [&](data::DataSet& line) { line.setValue(QStringLiteral("ShipDate"), date); });
    return true;
}

// ---------------------------------------------------------------- currency

bool PoHeaderEntries::foreignCurrency() const {
    // A null CurrencyId counts as the main currency.
    if (kind_.foreign || !editable(header_))
        return false;
    const QVariant currency = header_.value(QStringLiteral("CurrencyId"));
    return !currency.isNull() && currency.toInt() != dm_.MainCurrencyId;
}

bool PoHeaderEntries::currencyChosen() {
    if (kind_.foreign || !editable(header_))
        return false;
    // For the main currency the rate is fixed at 1 and the quotation fields are zeroed. The false
    // result tells the caller that the rate entry stays closed.
    if (!foreignCurrency()) {
        setHeader("Rate", 1);
        setHeader("Scrap", 0);
        setHeader("Part", 0);
        return false;
    }
    // The currency's latest purchase quotation, as the company list holds
    // it.
    data::Query& list = *dm_.QMiscCurrency;
    // The shared currency list is opened on demand and left open for later calls.
    if (!list.isActive())
        list.open();
    const int currency = header_.value(QStringLiteral("CurrencyId")).toInt();
    QVariant rate, scrap, part;
    // A linear search for the row whose Id matches. When no row matches, rate, scrap and part stay
    // null, and the three header fields are set to null.
    for (int row = 0; row < list.recordCount(); ++row) {
        if (list.cell(row, list.fieldIndex(QStringLiteral("Id"))).toInt() != currency)
            continue;
        rate = list.cell(row, list.fieldIndex(QStringLiteral("PurcRate")));
        scrap = list.cell(row, list.fieldIndex(QStringLiteral("PurcScrap")));
        part = list.cell(row, list.fieldIndex(QStringLiteral("PurcPart")));
        break;
    }
    setHeader("Rate", rate);
    setHeader("Scrap", scrap);
    setHeader("Part", part);
    return true;
}

void PoHeaderEntries::quotientLeft() {
    if (kind_.foreign || !editable(header_))
        return;
    header_.edit();
    // When rateFromQuotient gives no rate, the Rate already in the header is kept.
    if (const std::optional<double> rate = rateFromQuotient(headerFloat("Scrap"), headerFloat("Part")))
        setHeader("Rate", *rate);
}

void PoHeaderEntries::rateLeft() {
    if (kind_.foreign || !editable(header_))
        return;
    // If the current Scrap and Part still give the typed Rate, they are kept. Otherwise both are
    // zeroed, so the quotation no longer contradicts the rate.
    if (quotientStillGivesRate(headerFloat("Rate"), headerFloat("Scrap"), headerFloat("Part")))
        return;
    setHeader("Scrap", 0);
    setHeader("Part", 0);
}

} // namespace zelt::purchasing
