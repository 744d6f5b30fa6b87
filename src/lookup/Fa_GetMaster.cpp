/*
 * Defines the master-data frames. Each is a lookup frame over one table, and its setupLookup call
 * names the edit and the id, code and description fields. Filters narrow what a lookup accepts:
 * fixed ones are set in the constructors, and ones that depend on changing values (a Misc group,
 * the user's warehouses) are set on entering the frame. The lot and project frames check the typed
 * code again on leaving and refuse it through refuseCode; the petty-cash frame reopens its query
 * for the code.
 */
#include "lookup/Fa_GetMaster.h"

#include "masters/Dm_Product.h"
#include "masters/MasterQuery.h"
#include "platform/data/Query.h"
#include "platform/ui/DbIdLookup.h"

#include <QLabel>
#include <QToolButton>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// -------------------------------------------------------------------- Misc

TFaGetMisc::TFaGetMisc(QWidget* parent)
    : TFaLookupFrame(parent) {
    setObjectName(QStringLiteral("FaGetMisc"));
    setupLookup("Code", QStringLiteral("Misc"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Description"));
    // Code is the lookup itself, named so forms reach it by that member.
    Code = lookup();
    setRequired(true);
}

// Set on each entry, so a GroupCode assigned after construction still applies; it is trimmed
// before binding.
void TFaGetMisc::FrameEnter() {
    // The group is the program's, yet bound like any value.
    Code->setFilter(QStringLiteral("GroupCode = :MiscGroup"),
                    {{QStringLiteral("MiscGroup"), GroupCode.trimmed()}});
}

TFaGetMiscGroup::TFaGetMiscGroup(const char* editName, const char* group, const QString& caption,
                                 const QString& searchCaption, QWidget* parent)
    : TFaLookupFrame(parent)
    , group_(QString::fromLatin1(group))
    , searchCaption_(searchCaption) {
    setupLookup(editName, QStringLiteral("Misc"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Description"));
    lookup()->setFilter(QStringLiteral("GroupCode = :MiscGroup"), {{QStringLiteral("MiscGroup"), group_}});
    // Unlike TFaGetMisc, the group is fixed at construction and the code may be left empty.
    lookup()->setAllowNull(true);
    setCaption(caption);
}

TFaGetDepartment::TFaGetDepartment(QWidget* parent)
    : TFaGetMiscGroup("Department", "DEPARTMENT", english() ? QStringLiteral("Department") : s("บริษัท"),
                      s("ค้นหา บริษัท"), parent) {
    setObjectName(QStringLiteral("FaGetDepartment"));
    Department = lookup();
}

TFaGetProvince::TFaGetProvince(QWidget* parent)
    : TFaGetMiscGroup("Province", "CITY", english() ? QStringLiteral("Province") : s("จังหวัด"),
                      s("ค้นหา รายชื่อจังหวัด"), parent) {
    setObjectName(QStringLiteral("FaGetProvince"));
    Province = lookup();
}

// --------------------------------------------------------------- warehouse

TFaGetWarehouse::TFaGetWarehouse(QWidget* parent)
    : TFaLookupFrame(parent) {
    setObjectName(QStringLiteral("FaGetWarehouse"));
    setupLookup("Warehouse", QStringLiteral("Warehouse"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Name"));
    Warehouse = lookup();
    // Aliased as the user's warehouse rights name it.
    Warehouse->setLookupSql(QStringLiteral("SELECT W.Id, W.Code, W.Name FROM Warehouse W"));
    setCaption(english() ? QStringLiteral("Warehouse") : s("คลังสินค้า"));
}

void TFaGetWarehouse::FrameEnter() {
    // With the company flag off nothing is changed, so a filter set while it was on stays.
    if (!masters::configFlagSet(QStringLiteral("CheckUserWarehouseFlag")))
        return;
    // The current user's id is read on each entry and bound as UserWh.
    Warehouse->setFilter(masters::userWarehouseFilter(),
                         {{QStringLiteral("UserWh"), masters::currentUserId()}});
}

// ----------------------------------------------------------------- product

TFaGetProductService::TFaGetProductService(QWidget* parent)
    : TFaLookupFrame(parent) {
    setObjectName(QStringLiteral("FaGetProductService"));
    setupLookup("Product", QStringLiteral("Product"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("ThaiName"));
    Product = lookup();
    // Rows whose ProductType is S or M are excluded; a null type counts as '' and is kept.
    Product->setFilter(
        QStringLiteral("(Coalesce(ProductType,'') <> 'S') And (Coalesce(ProductType,'') <> 'M')"));
    setCaption(english() ? QStringLiteral("Product") : s("รหัสสินค้า"));
}

// --------------------------------------------------------------------- lot

TFaGetLotNo::TFaGetLotNo(QWidget* parent)
    : TFaLookupFrame(parent) {
    setObjectName(QStringLiteral("FaGetLotNo"));
    setupLookup("LotNo", QStringLiteral("LotNo"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Description"));
    LotNo = lookup();
    setCaption(QStringLiteral("LotNo"));
}

void TFaGetLotNo::FrameExit() {
    const QString typed = code();
    // Nothing is checked for an empty code, for a code the lookup did not resolve to an id, or
    // without the product data module.
    if (typed.isEmpty() || id().isNull() || !masters::DmProduct)
        return;
    // The check tells the user why (an expired lot).
    if (!masters::DmProduct->ExistsLotNo(typed, CheckDate))
        refuseCode(QString());
}

// ----------------------------------------------------------------- project

TFaGetProject::TFaGetProject(QWidget* parent)
    : TFaLookupFrame(parent)
    , QProject(masters::makeMasterQuery("QProject", "Select * From Project Where (Code = :GetCode)", this)) {
    setObjectName(QStringLiteral("FaGetProject"));
    setupLookup("ProjectCode", QStringLiteral("Project"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Description"));
    ProjectCode = lookup();
    ProjectCode->setFilter(QStringLiteral("(Coalesce(Blocked,'N') <> 'Y')"));
    ProjectCode->setAllowNull(true);
    setCaption(english() ? QStringLiteral("Project") : s("รหัสโครงการ"));
}

void TFaGetProject::FrameExit() {
    // Closed first, so an empty code leaves QProject closed rather than holding the last project
    // found.
    QProject->close();
    const QString typed = code();
    if (typed.isEmpty())
        return;
    // The typed code is bound as a parameter, not spliced into the SQL.
    masters::bindTyped(*QProject, QStringLiteral("GetCode"), typed);
    // Refused with an empty message, so nothing is shown here; the edit and the stored id are
    // cleared.
    if (!masters::openFound(*QProject))
        refuseCode(QString());
}

// -------------------------------------------------------------- petty cash

TFaGetPrettyCash::TFaGetPrettyCash(QWidget* parent)
    : TFaLookupFrame(parent)
    , QData(masters::makeMasterQuery("QData", "Select * From PrettyCash Where (Code = :GetCode)", this)) {
    setObjectName(QStringLiteral("FaGetPrettyCash"));
    setupLookup("GetCode", QStringLiteral("PrettyCash"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Description"));
    GetCode = lookup();
    setCaption(english() ? QStringLiteral("Petty Cash") : s("รหัสเงินสดย่อย/เงินทดรองจ่าย"));
}

void TFaGetPrettyCash::FrameExit() {
    // Reopened only when QData is already open; otherwise leaving does nothing.
    if (!QData->isActive())
        return;
    QData->close();
    // Bound with the trimmed code, which may be empty.
    masters::bindTyped(*QData, QStringLiteral("GetCode"), code());
    QData->open();
}

// -------------------------------------------------------------- import lot

TFaGetImportLotNo::TFaGetImportLotNo(QWidget* parent)
    : TFaLookupFrame(parent) {
    setObjectName(QStringLiteral("FaGetImportLotNo"));
    setupLookup("Code", QStringLiteral("ImportLotNo"), QStringLiteral("Id"), QStringLiteral("Code"),
                QStringLiteral("Description"));
    Code = lookup();
    // Only import lots marked Active 'Y' are accepted, and this frame has no exit check of its
    // own.
    Code->setFilter(QStringLiteral("(Active = 'Y')"));
    setCaption(QStringLiteral("Import Lot No."));
    BtSearch->setToolTip(s("ค้นหา Lot นำเข้าต่างประเทศ"));
}

} // namespace zelt::lookup
