// The search dialog each frame opens, and what it hands back.
#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"

#include "lookup/F_SearchCustomer.h"
#include "lookup/F_SearchMisc.h"
#include "lookup/F_SearchSalesman.h"
#include "lookup/F_SearchWareHouse.h"
#include "lookup/Fr_SearchLotNo.h"
#include "lookup/Fr_SearchMasters.h"
#include "lookup/Fr_SearchProject.h"
#include "lookup/Fr_SearchVendor.h"
#include "lookup/Fr_SimpleSearch.h"
#include "lookup/KeptDialog.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/Modal.h"
#include "shell/U_DM.h"

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

TFaGetProductService::ProductSearch& productSearch() {
    static TFaGetProductService::ProductSearch search;
    return search;
}

std::optional<QString> simpleSearch(const QString& caption, const QString& table, const QString& condition,
                                    const QString& descriptionField) {
    QString chosen;
    if (!showSimpleSearch(caption, QStringLiteral("Code"), table, condition, descriptionField, chosen))
        return std::nullopt;
    return chosen;
}

// Opens a search modally and answers what it hands back on OK.
std::optional<QString> chosenBy(TFrSearch& dialog) {
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.ReturnValue.isEmpty())
        return std::nullopt;
    return dialog.ReturnValue;
}

std::optional<QString> miscSearch(QWidget* parent, const QString& caption, const QString& group,
                                  const QString& returnField) {
    TFrSearchMisc dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.GroupCode = group;
    dialog.ReturnField = returnField;
    return chosenBy(dialog);
}

// The same for the list searches, which hand back the code they chose.
template <class Dialog> std::optional<QString> codeChosenBy(Dialog& dialog) {
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.ChosenCode.isEmpty())
        return std::nullopt;
    return dialog.ChosenCode;
}

} // namespace

void TFaGetProductService::setProductSearch(ProductSearch search) {
    productSearch() = std::move(search);
}

std::optional<QString> TFaGetProductService::openSearch() {
    if (productSearch())
        // Goods, as the frame takes them (mode "A" would offer the other
        // product types only, and charges the frame refuses).
        return productSearch()(this, QStringLiteral("P"), ProductTypeFilter);
    // Until the product search is installed: the goods by their Thai name.
    return simpleSearch(s("ค้นหา") + caption(), QStringLiteral("Product"), Product->filter(),
                        QStringLiteral("ThaiName"));
}

std::optional<QString> TFaGetImportLotNo::openSearch() {
    // Only the lots the frame takes are offered.
    return simpleSearch(s("ค้นหา") + caption(), QStringLiteral("ImportLotNo"), Code->filter(),
                        QStringLiteral("Description"));
}

std::optional<QString> TFaGetMisc::openSearch() {
    return miscSearch(this, s("ค้นหา") + caption(), GroupCode.trimmed(), QStringLiteral("Code"));
}

std::optional<QString> TFaGetRemark::openSearch() {
    return miscSearch(this, s("ค้นหาหมายเหตุ"), RemarkGroup.trimmed(), QStringLiteral("Description"));
}

std::optional<QString> TFaGetFrVendor::openSearch() {
    return chosenBy(KeptDialog<TFrSearchFrVendor>::get());
}

std::optional<QString> TFaGetProject::openSearch() {
    TFrSearchProject dialog(this);
    return chosenBy(dialog);
}

std::optional<QString> TFaGetPrettyCash::openSearch() {
    return chosenBy(KeptDialog<TFrSearchPrettyCash>::get());
}

std::optional<QString> TFaGetVendor::openSearch() {
    // Blocked vendors are not offered: the frame would refuse them.
    TFrSearchVendor& dialog = KeptDialog<TFrSearchVendor>::get();
    dialog.ShowBlocked = false;
    return codeChosenBy(dialog);
}

std::optional<QString> TFaGetCustomer::openSearch() {
    TF_SearchCustomer dialog(this);
    dialog.ShowBlocked = false;
    return codeChosenBy(dialog);
}

std::optional<QString> TFaGetSalesman::openSearch() {
    return codeChosenBy(KeptDialog<TF_SearchSalesman>::get());
}

std::optional<QString> TFaGetMiscGroup::openSearch() {
    TF_SearchMisc dialog(this);
    dialog.setWindowTitle(searchCaption_);
    dialog.GroupCode = group_;
    return codeChosenBy(dialog);
}

std::optional<QString> TFaGetWarehouse::openSearch() {
    TF_SearchWareHouse dialog(this);
    dialog.ActiveOnly = ActiveOnly;
    dialog.LocationMode = LocationMode;
    return codeChosenBy(dialog);
}

std::optional<QString> TFaGetLotNo::openSearch() {
    return codeChosenBy(KeptDialog<TFrSearchLotNo>::get());
}

} // namespace zelt::lookup
