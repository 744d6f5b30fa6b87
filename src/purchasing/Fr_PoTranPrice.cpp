// The order form's side dialogs: the order search behind the number search
// and the copy, and the price cell's last prices and purchase history.
#include "platform/ui/EventGuard.h"
#include "purchasing/Fr_PoTran.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/KeptDialog.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "purchasing/Fr_LastPrice.h"
#include "purchasing/Fr_SearchPoNo.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace zelt::purchasing {

namespace {

// Converts the UTF-8 captions and title pieces into QString.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The price column's field name, used for its menu, the F7 check and the editability test.
const QString kPrice = QStringLiteral("Price");

} // namespace

// ------------------------------------------------------------ order search

std::unique_ptr<TFrSearchPoNo> TFrPoTran::MakeOrderSearch() {
    // The caller owns the dialog; it is parented to the form and given the PoHd table.
    auto search = std::make_unique<TFrSearchPoNo>(this);
    search->PurgeTable = QStringLiteral("PoHd");
    return search;
}

// The dialog is created for this one search and destroyed on return. A cancel or an empty return
// value gives nullopt.
std::optional<QString> TFrPoTran::BtSearchNoClick() {
    const std::unique_ptr<TFrSearchPoNo> search = MakeOrderSearch();
    search->OrderKind = kind().typeCode;
    search->OpenOnly = false;
    if (ui::execDialog(*search) != QDialog::Accepted || search->ReturnValue.isEmpty())
        return std::nullopt;
    return search->ReturnValue;
}

void TFrPoTran::AcCopyExecute() {
    if (!AcCopy->isEnabled() || !Doc)
        return;
    // The search is kept between copies, as the user left it.
    if (!copySearch_)
        copySearch_ = MakeOrderSearch();
    // The kind and filter are set again on each copy, even though the kept dialog remembers the
    // user's other choices.
    copySearch_->OrderKind = kind().typeCode;
    copySearch_->OpenOnly = false;
    if (ui::execDialog(*copySearch_) != QDialog::Accepted || copySearch_->ReturnValue.isEmpty())
        return;
    // copied stays false unless copyFrom reports success inside the batch, and then the form is
    // not refreshed.
    bool copied = false;
    Lines->Batch([&] { copied = Doc->copyFrom(copySearch_->ReturnValue); });
    if (!copied)
        return;
    ShowShipAddr(); // the source's address comes with it
    // The copied lines need their columns laid out again and the order recalculated.
    SetDgDtColumn();
    CalculateAll();
}

// ------------------------------------------------------------ price cell

void TFrPoTran::wirePrice() {
    // Besides the two last-price actions on the price column, the grid's key-down handler is set
    // here, so F11 and F7 are handled by GridKeyDown.
    PmPrice = new QMenu(DgDt);
    PmPrice->setObjectName(QStringLiteral("PmPrice"));
    MnLastPriceVendor = PmPrice->addAction(s("ราคาซื้อล่าสุด"));
    MnLastPriceVendor->setObjectName(QStringLiteral("MnLastPriceVendor"));
    MnLastPriceAll = PmPrice->addAction(s("ราคาล่าสุดไม่ระบุผู้ขาย"));
    MnLastPriceAll->setObjectName(QStringLiteral("MnLastPriceAll"));
    connect(MnLastPriceVendor, &QAction::triggered, this,
            ui::guarded(this, &TFrPoTran::MnLastPriceVendorClick));
    connect(MnLastPriceAll, &QAction::triggered, this, ui::guarded(this, &TFrPoTran::MnLastPriceAllClick));
    DgDt->setColumnMenu(kPrice, PmPrice);
    DgDt->onKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        return GridKeyDown(key, modifiers);
    };
}

// Returns true when the key is handled. F11 shows the discount amounts while it is held. F7 opens
// the history only with no modifiers, on a local order, and on the price column, matched without
// regard to case.
bool TFrPoTran::GridKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_F11) {
        showDiscountAmounts(true);
        return true;
    }
    if (key != Qt::Key_F7 || modifiers != Qt::NoModifier || kind_.foreign ||
        DgDt->currentField().compare(kPrice, Qt::CaseInsensitive) != 0)
        return false;
    ShowPurchaseHistory();
    return true;
}

// Gives the current line's product id, or 0 when there are no lines, no price column, or the price
// cell cannot be typed in. Callers treat 0 as nothing to do.
int TFrPoTran::lineProduct() const {
    data::DataSet* lines = DgDt->dataSet();
    if (!Lines || !lines || !lines->isActive() || lines->isEmpty())
        return 0;
    // A price that cannot be typed (a locked or closed order) is not
    // chosen either.
    const int column = DgDt->columnOf(kPrice);
    if (column < 0 || !DgDt->isCellEditable(DgDt->model()->index(DgDt->currentRow(), column)))
        return 0;
    return lines->field(QStringLiteral("Product")).asInteger();
}

// The row is taken before the price is applied, so the cursor returns to the same line.
void TFrPoTran::takePrice(double price) {
    // The price goes in as if typed: the line and the order are worked out
    // again, and the grid is back on the price cell.
    const int row = DgDt->currentRow();
    Lines->EditPriceExit(price);
    DgDt->setFocus();
    DgDt->setCurrentCell(row, kPrice);
}

void TFrPoTran::MnLastPriceVendorClick() {
    // A foreign order has no local vendor to look the prices up by.
    if (kind_.foreign || !lineProduct() || !DgDt->commitEditor())
        return;
    TFrLastPriceListVendor& dialog = lookup::KeptDialog<TFrLastPriceListVendor>::get();
    // The vendor comes from the order's header, and the unit from the current line.
    dialog.VendorId = header_->field(QStringLiteral("Vendor")).asInteger();
    dialog.ProductId = lineProduct();
    dialog.UnitId = DgDt->dataSet()->field(QStringLiteral("ProductUnits")).asInteger();
    if (ui::execDialog(dialog) == QDialog::Accepted)
        takePrice(dialog.Price);
}

// Unlike the vendor list, this needs no vendor and also works on foreign orders.
void TFrPoTran::MnLastPriceAllClick() {
    if (!lineProduct() || !DgDt->commitEditor())
        return;
    TFrLastPriceAll& dialog = lookup::KeptDialog<TFrLastPriceAll>::get();
    dialog.ProductId = lineProduct();
    dialog.UnitId = DgDt->dataSet()->field(QStringLiteral("ProductUnits")).asInteger();
    if (ui::execDialog(dialog) == QDialog::Accepted)
        takePrice(dialog.Price);
}

void TFrPoTran::ShowPurchaseHistory() {
    // Without a header the vendor counts as 0, which blocks the history.
    const int vendor = header_ ? header_->field(QStringLiteral("Vendor")).asInteger() : 0;
    if (kind_.foreign || !lineProduct() || vendor <= 0 || !DgDt->commitEditor())
        return;
    TFrPurcHistory& dialog = lookup::KeptDialog<TFrPurcHistory>::get();
    dialog.ProductId = lineProduct();
    dialog.VendorId = vendor;
    const QString product = DgDt->dataSet()->field(QStringLiteral("ProductName")).asString();
    const QString vendorName = FaGetVendor1->LbName ? FaGetVendor1->LbName->text() : QString();
    // The vendor part of the title is empty when the vendor frame has no name label.
    dialog.setWindowTitle(s("ประวัติการซื้อ : ") + product + s(" ของลูกค้า : ") + vendorName);
    if (ui::execDialog(dialog) == QDialog::Accepted)
        takePrice(dialog.Price);
}

} // namespace zelt::purchasing
