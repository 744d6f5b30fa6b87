/*
 * Turns the purchase-order form TFrPoTran into its foreign variant. foreignKind gives the base
 * type code "P" with foreign set. The constructor swaps the local vendor, tax, lot and
 * ship-address entries for a foreign vendor lookup, a currency lookup and a proforma entry, and
 * hides the discount and tax totals. The overrides point the base at these new frames, their
 * header columns and the foreign order search. The vendor entry's enter and exit handlers pair up
 * through FrVendorCodeBefore, so only a changed vendor copies its terms into the header.
 */
#include "purchasing/Fr_FrPoTran.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/ui/DbChoice.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "purchasing/Fr_SearchFrPoNo.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace zelt::purchasing {

namespace {

// Reads a UTF-8 source literal, so the Thai captions keep their characters.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Passed to the base constructor, so it is built before any member of this class. Other PoKind
// fields keep their defaults.
PoKind foreignKind() {
    PoKind kind;
    kind.typeCode = QStringLiteral("P");
    kind.foreign = true;
    return kind;
}

} // namespace

// The new frames start as children of PnHeader. They are placed in HeaderGrid only below, after
// the local entries have left their cells.
TFrFrPoTran::TFrFrPoTran(QWidget* parent)
    : TFrPoTran(foreignKind(), parent)
    , FaGetFrVendor1(new lookup::TFaGetFrVendor(PnHeader))
    , FaGetMisc1(new lookup::TFaGetMisc(PnHeader))
    , LbProformaNo(new QLabel(QStringLiteral("Proforma No."), PnHeader))
    , ProformaNo(new ui::DbEdit(PnHeader)) {
    setObjectName(QStringLiteral("FrFrPoTran"));
    setWindowTitle(s("สั่งซื้อจากต่างประเทศ"));
    FaGetFrVendor1->setObjectName(QStringLiteral("FaGetFrVendor1"));
    FaGetMisc1->setObjectName(QStringLiteral("FaGetMisc1"));
    FaGetMisc1->setCaption(s("สกุลเงิน"));
    FaGetMisc1->GroupCode = QStringLiteral("CURRENCY");
    LbProformaNo->setObjectName(QStringLiteral("LbProformaNo"));
    LbProformaNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProformaNo->setObjectName(QStringLiteral("ProformaNo"));

    // The foreign entries take the places of the local ones.
    for (QWidget* local : {static_cast<QWidget*>(FaGetVendor1), static_cast<QWidget*>(FaGetTaxCode1),
                           static_cast<QWidget*>(Price_IE), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(FaGetLotNo1), static_cast<QWidget*>(BtShipAddr)}) {
        // removeWidget frees the grid cell but leaves the widget a visible child of its parent, so
        // hide is still needed.
        HeaderGrid->removeWidget(local);
        local->hide();
    }
    // Vendor and currency each span two columns in rows 3 and 4. The proforma label and entry sit
    // in row 0, columns 2 and 3.
    HeaderGrid->addWidget(FaGetFrVendor1, 3, 0, 1, 2);
    HeaderGrid->addWidget(FaGetMisc1, 4, 0, 1, 2);
    HeaderGrid->addWidget(LbProformaNo, 0, 2);
    HeaderGrid->addWidget(ProformaNo, 0, 3);
    // The codes C, Q, T and X are what gets stored. setEnglishCaptions gives the same codes with
    // English captions, so a saved value reads the same in either language.
    PaidType->setItems({s("เงินสด"), s("เช็ค"), s("เงินโอน"), s("อื่น ๆ")},
                       {QStringLiteral("C"), QStringLiteral("Q"), QStringLiteral("T"), QStringLiteral("X")});

    // No header discounts and no VAT: of the totals only the total stays.
    GbDiscount->hide();
    // Nor the header entries of the columns a foreign order does not have.
    PnLocal->hide();
    PnNotes->hide();
    // Column 4 gets no stretch, so the spare width goes to the other header columns.
    HeaderGrid->setColumnStretch(4, 0);
    for (QWidget* w :
         {static_cast<QWidget*>(Label14), static_cast<QWidget*>(TaxAmt), static_cast<QWidget*>(Label15),
          static_cast<QWidget*>(NoTaxAmt), static_cast<QWidget*>(Label9),
          static_cast<QWidget*>(AmountProduct), static_cast<QWidget*>(Label16),
          static_cast<QWidget*>(TaxTotal), static_cast<QWidget*>(TaxAdjusted)})
        w->hide();

    // The vendor's last prices read local vendors and receipts: a foreign
    // order has neither. The last price of any vendor stays.
    MnLastPriceVendor->setVisible(false);
    // entered records the code and exited compares against it; both are needed for the copy of
    // terms to happen only on a change.
    connect(FaGetFrVendor1, &lookup::TFaCodeFrame::entered, this, &TFrFrPoTran::FaGetFrVendor1VendorEnter);
    connect(FaGetFrVendor1, &lookup::TFaCodeFrame::exited, this, &TFrFrPoTran::FaGetFrVendor1VendorExit);
    // Only the visible foreign entries are listed; the hidden local ones are left out of the
    // order.
    setFieldOrder({FaGetDate1, FaGetDocNo1, EntryType, FaGetFrVendor1, FaGetMisc1, CanUseTax, ProformaNo,
                   PaidType, Reference, ShipDate, CreditDays, FaGetRemark1, FaGetProject1, FaGetDepartment1,
                   DgDt});
    // A virtual call from this constructor resolves to this class's override. The base captions
    // are replaced first, then the foreign ones.
    if (!english())
        return;
    setEnglishCaptions();
}

TFrFrPoTran::~TFrFrPoTran() = default;

std::unique_ptr<TFrSearchPoNo> TFrFrPoTran::MakeOrderSearch() {
    return std::make_unique<TFrSearchFrPoNo>(this);
}

// Lists the foreign vendor and currency frames in place of the local vendor; remark, project and
// department stay.
QList<lookup::TFaCodeFrame*> TFrFrPoTran::headerFramesAfterNumber() const {
    return {FaGetFrVendor1, FaGetMisc1, FaGetRemark1, FaGetProject1, FaGetDepartment1};
}

QWidget* TFrFrPoTran::codeEditOfVendor() const {
    return FaGetFrVendor1->codeEdit();
}

// The base binds its own controls first, then the three foreign columns are added.
void TFrFrPoTran::bindHeaderControls(data::DataSet* header) {
    TFrPoTran::bindHeaderControls(header);
    FaGetFrVendor1->bind(header, QStringLiteral("FrVendor"));
    FaGetMisc1->bind(header, QStringLiteral("Currency"));
    ProformaNo->bind(header, QStringLiteral("ProformaNo"));
}

void TFrFrPoTran::setEnglishCaptions() {
    TFrPoTran::setEnglishCaptions();
    FaGetFrVendor1->setCaption(QStringLiteral("Vendor"));
    FaGetMisc1->setCaption(QStringLiteral("Currency"));
    PaidType->setItems({QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Transfer"),
                        QStringLiteral("Other")},
                       {QStringLiteral("C"), QStringLiteral("Q"), QStringLiteral("T"), QStringLiteral("X")});
}

void TFrFrPoTran::FaGetFrVendor1VendorEnter() {
    FrVendorCodeBefore = FaGetFrVendor1->code();
}

// Does nothing without an open header, when the vendor query is closed or empty (no such vendor),
// or when the trimmed code is unchanged. Terms typed by hand then survive a revisit of the entry.
void TFrFrPoTran::FaGetFrVendor1VendorExit() {
    data::DataSet* header = FaGetFrVendor1->lookup()->dataSet();
    data::Query* vendor = FaGetFrVendor1->QVendor;
    if (!header || !header->isActive() || !vendor->isActive() || vendor->isEmpty() ||
        FaGetFrVendor1->code().trimmed() == FrVendorCodeBefore.trimmed())
        return;
    // A new vendor brings its terms: its group's tax code at rate 0 (no VAT
    // on an import order), its credit term and its currency.
    header->edit();
    header->field(QStringLiteral("TaxCode")).setValue(vendor->field(QStringLiteral("TaxCode")).value());
    // The rate is forced to 0 whatever rate the vendor's tax code carries.
    header->field(QStringLiteral("TaxRate")).setValue(0);
    header->field(QStringLiteral("CreditDays")).setValue(vendor->field(QStringLiteral("DueDays")).value());
    header->field(QStringLiteral("Currency")).setValue(vendor->field(QStringLiteral("Currency")).value());
    // Updated here so that a second exit without a new entry does not copy the terms again.
    FrVendorCodeBefore = FaGetFrVendor1->code();
}

} // namespace zelt::purchasing
