/*
 * Searches local vendors by code prefix, name and attribute ranges. The dialog only gathers the
 * inputs into a VendorFilter; vendorSearchSql turns that filter into lines and parameters, and
 * applySql loads them into QSearch before RunSearch. FormShow resets the sort to code and restores
 * the last name searched when configured. For users of one company's import groups, FormShow also
 * fixes the code to "Z" and locks it. A click on the Code or Name title sets ByName and searches
 * again.
 */
#include "lookup/Fr_SearchVendor.h"

#include "lookup/Fa_SelectAttr.h"
#include "lookup/ListSearchSql.h"
#include "masters/MasterQuery.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/ResultGrid.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zelt::lookup {

// The database name must equal kZVendorCompany and the user code must start with one of
// kZVendorUserGroups, both trimmed and without regard to case. For example, a user code " imp07 "
// becomes "imp07" and matches the group "IMP".
bool keepsToZVendors(const QString& databaseName, const QString& userCode) {
    if (databaseName.trimmed().compare(kZVendorCompany, Qt::CaseInsensitive) != 0)
        return false;
    const QString user = userCode.trimmed();
    for (const QString& group : kZVendorUserGroups)
        if (user.startsWith(group, Qt::CaseInsensitive))
            return true;
    return false;
}

TFrSearchVendor::TFrSearchVendor(QWidget* parent)
    : TFrListSearch(parent) {
    setObjectName(QStringLiteral("FrSearchVendor"));
    setWindowTitle(QString::fromUtf8("ค้นหารหัสเจ้าหนี้"));
    resize(760, 480);
    // Code gets an upper-case validator, since it is matched as a prefix against the vendor codes.
    Code = new QLineEdit;
    Code->setObjectName(QStringLiteral("Code"));
    Code->setValidator(new ui::UpperCaseValidator(Code));
    AddBox(QString::fromUtf8("รหัส"), Code);
    Name = new QLineEdit;
    Name->setObjectName(QStringLiteral("Name"));
    AddBox(QString::fromUtf8("ชื่อ"), Name);

    FaSelectVendorAttr1 = new TFaSelectVendorAttr(this);
    FaSelectVendorAttr1->setObjectName(QStringLiteral("FaSelectVendorAttr1"));
    FaSelectVendorAttr1->setFixedHeight(110);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, FaSelectVendorAttr1);
    // Enter moves inside the attribute grid while it has the focus.
    connect(FaSelectVendorAttr1->DgSelectAttr, &ui::DocGrid::gridEntered, this,
            [this] { KeyPreview = false; });
    connect(FaSelectVendorAttr1->DgSelectAttr, &ui::DocGrid::gridExited, this, [this] { KeyPreview = true; });

    // Attention is the result of a subselect in vendorSearchSql; its field kind is set to Text
    // here.
    QSearch->setFieldKind(QStringLiteral("Attention"), data::ValueKind::Text);
    DSearch->setColumns({{QStringLiteral("Code"), QString::fromUtf8("รหัส")},
                         {QStringLiteral("Name"), QString::fromUtf8("ชื่อ")},
                         {QStringLiteral("DueDays"), QString::fromUtf8("เครดิต(วัน)")},
                         {QStringLiteral("Remark"), QString::fromUtf8("หมายเหตุ")},
                         {QStringLiteral("PhoneNo"), QString::fromUtf8("โทรศัพท์")},
                         {QStringLiteral("FaxNo"), QStringLiteral("Fax")},
                         {QStringLiteral("Attention"), QString::fromUtf8("ผู้ติดต่อ")}});
    DgSearch->setColumnWidths({80, 200, 70, 110, 95, 80, 110});
}

void TFrSearchVendor::FormShow() {
    TFrListSearch::FormShow();
    // ByName is cleared on each show, so every showing starts sorted by code until a title is
    // clicked.
    ByName = false;
    KeyPreview = true;
    // The last name is restored only when a data module exists and the ShowLastSearch flag is set;
    // otherwise the box starts empty.
    Name->setText(shell::DM && masters::configFlagSet(QStringLiteral("ShowLastSearch"))
                      ? shell::DM->LastVendorName
                      : QString());
    // Both the data module and the config are needed; without either, the code stays free.
    const bool zOnly =
        shell::DM && shell::DMConfig && keepsToZVendors(shell::DM->DatabaseName, shell::DMConfig->UserCode);
    // "Z" is written and the box disabled, so the prefix cannot be changed and focus goes to Name
    // instead.
    if (zOnly)
        Code->setText(QStringLiteral("Z"));
    Code->setEnabled(!zOnly);
    FaSelectVendorAttr1->Reload();
    (zOnly ? Name : Code)->setFocus();
}

void TFrSearchVendor::BtSearchClick() {
    if (shell::DM)
        shell::DM->LastVendorName = Name->text();
    VendorFilter filter;
    filter.code = Code->text();
    filter.name = Name->text();
    filter.showBlocked = ShowBlocked;
    // Without a config, import vendors are left out.
    filter.seeImport = shell::DMConfig && shell::DMConfig->UserSeeImport;
    filter.byName = ByName;
    filter.attributes = FaSelectVendorAttr1->Ranges();
    // applySql closes the query, replaces its statement and binds every parameter of the filter's
    // statement.
    applySql(*QSearch, vendorSearchSql(filter));
    RunSearch();
}

void TFrSearchVendor::DgSearchTitleClick(int column) {
    // Only column 0 (code) and column 1 (name) change the order; a click on any other title is
    // ignored.
    if (column != 0 && column != 1)
        return;
    // Column 1 sorts by name and column 0 by code; the search runs again at once with that order.
    ByName = column == 1;
    BtSearchClick();
}

void TFrSearchVendor::TakeResult() {
    ChosenCode = QSearch->field(QStringLiteral("Code")).asString();
}

} // namespace zelt::lookup
