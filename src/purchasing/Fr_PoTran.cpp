/*
 * Builds the purchase order form's widgets and binds them to the order's header. The constructor
 * adds the Approve and receive-clear toolbar actions, then builds the header (with the local-order
 * panel and the delivery-address button), the line grid and the footer of discounts and totals, in
 * the order they stack in ClientLayout. After that it wires the price cell, the line menus, the
 * number search and Copy, and sets the field order, which needs every widget to exist.
 * bindHeaderControls ties the controls to header fields; foreign orders skip the vendor, the lot
 * and the local panel. setEnglishCaptions swaps the Thai captions but keeps every stored code.
 */
#include "purchasing/Fr_PoTran.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "platform/ui/DbChoice.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/StatusBar.h"
#include "purchasing/Fr_SearchPoNo.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelt::purchasing {

namespace {

// The literals hold Thai text in UTF-8, so they must be decoded with fromUtf8; QLatin1String would
// garble them.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// A right-aligned caption that carries an object name, so the label can be found by name like the
// other widgets.
QLabel* label(const char* name, const char* text, QWidget* parent) {
    auto* l = new QLabel(s(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// Read-only by default because the totals are computed; the discount cells pass false. With this
// format 1234.5 shows as 1,234.50.
ui::DbNumberEdit* money(const char* name, QWidget* parent, bool readOnly = true) {
    auto* e = named(new ui::DbNumberEdit(parent), name);
    e->setDisplayFormat(QStringLiteral("#,##0.00"));
    e->setReadOnly(readOnly);
    e->setMinimumWidth(110);
    return e;
}

} // namespace

TFrPoTran::TFrPoTran(const PoKind& kind, QWidget* parent)
    : TFrForm(parent)
    , kind_(kind) {
    setObjectName(QStringLiteral("FrPoTran"));
    // F9 approves; addToolAction also stores the toolbar button in BApprove.
    AcApprove =
        addToolAction({QStringLiteral("AcApprove"), QStringLiteral("Approve"), QStringLiteral("Approve PO"),
                       QKeySequence(Qt::Key_F9), ui::ActionImage::Approve},
                      &BApprove);
    // The receive-clear action has no hint and no shortcut.
    AcClear = addToolAction(
        {QStringLiteral("AcClear"), s("ยกเลิกรับของ"), {}, QKeySequence(), ui::ActionImage::Clear}, &BClear);
    // The header must go into ClientLayout first so that it sits above the grid.
    buildHeader();

    DgDt = named(new ui::DocGrid(this), "DgDt");
    DgDt->setMinimumHeight(200);
    // Stretch 1 gives the grid all the spare height, so the header and footer keep their size.
    ClientLayout->addWidget(DgDt, 1);
    // Key preview is off while the grid has focus, so the grid handles Enter and the arrow keys
    // itself; leaving the grid turns preview back on.
    connect(DgDt, &ui::DocGrid::gridEntered, this, [this] { setKeyPreview(false); });
    connect(DgDt, &ui::DocGrid::gridExited, this, [this] { setKeyPreview(true); });
    // The price cell's wiring needs DgDt, so it runs after the grid is created.
    wirePrice();

    // Added after the grid, so the footer sits below it; wireLineMenus follows once both exist.
    buildFooter();
    wireLineMenus();
    // The number search and the copy's choice of its source: the order
    // search of this form's orders.
    FaGetDocNo1->OnSearch = [this] { return BtSearchNoClick(); };
    // guarded wraps the handler, as it does for the other connections.
    connect(AcCopy, &QAction::triggered, this, ui::guarded(this, &TFrPoTran::AcCopyExecute));
    // The memo comes last: Enter makes a new line in it.
    setFieldOrder({FaGetDate1,     GetSubType, FaGetDocNo1,  EntryType,     FaGetVendor1,     FaGetTaxCode1,
                   CanUseTax,      BtShipAddr, AttnName,     Price_IE,      PaidType,         Reference,
                   ShipDate,       CreditDays, FaGetRemark1, FaGetProject1, FaGetDepartment1, FaGetLotNo1,
                   MainCurrency,   ERate,      EScrap,       EPart,         WorkOrderNo,      GetServiceNo,
                   GetApproveName, DgDt,       DiscName[0],  DiscRate[0],   DiscAmt[0],       DiscName[1],
                   DiscRate[1],    DiscAmt[1], DiscName[2],  DiscRate[2],   DiscAmt[2],       TaxTotal,
                   DBMemo1});
    // Called after every widget has been built and ordered.
    setFormSize(1140, 720);
    // Called from the constructor, this resolves to TFrPoTran's own setEnglishCaptions even when a
    // derived form overrides it.
    if (shell::englishUser())
        setEnglishCaptions();
}

TFrPoTran::~TFrPoTran() = default;

void TFrPoTran::buildHeader() {
    // The header frame is parented to the form and filled through HeaderGrid, which derived forms
    // can also reach.
    PnHeader = named(new QFrame(this), "PnHeader");
    HeaderGrid = new QGridLayout(PnHeader);
    HeaderGrid->setContentsMargins(2, 2, 2, 2);
    HeaderGrid->setHorizontalSpacing(6);
    HeaderGrid->setVerticalSpacing(2);

    FaGetDate1 = named(new lookup::TFaGetDate(PnHeader), "FaGetDate1");
    FaGetDocNo1 = named(new lookup::TFaGetDocNo(PnHeader), "FaGetDocNo1");
    Label2 = label("Label2", "บันทึกด้วย", PnHeader);
    EntryType = named(new QComboBox(PnHeader), "EntryType");
    EntryType->setMaximumWidth(200);
    EntryType->addItems({s("รหัสของกิจการ"), QStringLiteral("BAR CODE"), s("รหัสผู้จำหน่าย")});
    FaGetVendor1 = named(new lookup::TFaGetVendor(PnHeader), "FaGetVendor1");
    FaGetTaxCode1 = named(new lookup::TFaGetTaxCode(PnHeader), "FaGetTaxCode1");
    // The tax code lookup reads its rate from the TaxRate field.
    FaGetTaxCode1->RateField = QStringLiteral("TaxRate");
    CanUseTax = named(new ui::DbCheckBox(PnHeader), "CanUseTax");
    CanUseTax->setText(s("ภาษีขอคืนได้"));
    // The check box stores Y when checked and N when unchecked.
    CanUseTax->setValues(QStringLiteral("Y"), QStringLiteral("N"));
    Label4 = label("Label4", "การคำนวณภาษี", PnHeader);
    Price_IE = named(new ui::DbComboBox(PnHeader), "Price_IE");
    // Labels map by position to the stored codes: the first to I (tax included), the second to E
    // (tax excluded).
    Price_IE->setItems({s("ราคารวมภาษี"), s("ราคายังไม่รวมภาษี")}, {QStringLiteral("I"), QStringLiteral("E")});
    Label6 = label("Label6", "จะชำระโดย", PnHeader);
    PaidType = named(new ui::DbComboBox(PnHeader), "PaidType");
    PaidType->setItems({s("เงินสด"), s("เช็ค"), s("เงินโอน")},
                       {QStringLiteral("C"), QStringLiteral("Q"), QStringLiteral("T")});
    Label8 = label("Label8", "อ้างถึง", PnHeader);
    Reference = named(new ui::DbEdit(PnHeader), "Reference");
    Label3 = label("Label3", "กำหนดส่งสินค้า", PnHeader);
    ShipDate = named(new ui::DbDateEdit(PnHeader), "ShipDate");
    Label18 = label("Label18", "เครดิต", PnHeader);
    CreditDays = named(new ui::DbNumberEdit(PnHeader), "CreditDays");
    CreditDays->setDecimals(0);
    CreditDays->setMaximumWidth(70);
    Label20 = named(new QLabel(s("วัน"), PnHeader), "Label20");
    FaGetRemark1 = named(new lookup::TFaGetRemark(PnHeader), "FaGetRemark1");
    // The remark lookup is limited to the REM_PURC group.
    FaGetRemark1->RemarkGroup = QStringLiteral("REM_PURC");
    FaGetProject1 = named(new lookup::TFaGetProject(PnHeader), "FaGetProject1");
    FaGetDepartment1 = named(new lookup::TFaGetDepartment(PnHeader), "FaGetDepartment1");
    FaGetLotNo1 = named(new lookup::TFaGetLotNo(PnHeader), "FaGetLotNo1");
    // The fully-received notice starts hidden.
    LbClear = named(new QLabel(s("รับของครบแล้ว"), PnHeader), "LbClear");
    LbClear->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LbClear->hide();

    // Two columns of entries: the document on the left, the terms on the
    // right.
    auto* credit = new QHBoxLayout;
    // Credit days and their unit label share one cell; the stretch keeps them packed to the left.
    credit->addWidget(CreditDays);
    credit->addWidget(Label20);
    credit->addStretch(1);
    // Columns 0–1 hold the document entries and columns 2–3 the terms; wide lookups span both
    // columns of their side.
    HeaderGrid->addWidget(FaGetDate1, 0, 0, 1, 2);
    HeaderGrid->addWidget(FaGetDocNo1, 1, 0, 1, 2);
    HeaderGrid->addWidget(Label2, 2, 0);
    HeaderGrid->addWidget(EntryType, 2, 1);
    HeaderGrid->addWidget(FaGetVendor1, 3, 0, 1, 2);
    HeaderGrid->addWidget(FaGetTaxCode1, 4, 0, 1, 2);
    HeaderGrid->addWidget(CanUseTax, 5, 1);
    HeaderGrid->addWidget(FaGetRemark1, 6, 0, 1, 2);
    HeaderGrid->addWidget(Label4, 0, 2);
    HeaderGrid->addWidget(Price_IE, 0, 3);
    HeaderGrid->addWidget(Label6, 1, 2);
    HeaderGrid->addWidget(PaidType, 1, 3);
    HeaderGrid->addWidget(Label8, 2, 2);
    HeaderGrid->addWidget(Reference, 2, 3);
    HeaderGrid->addWidget(Label3, 3, 2);
    HeaderGrid->addWidget(ShipDate, 3, 3);
    HeaderGrid->addWidget(Label18, 4, 2);
    HeaderGrid->addLayout(credit, 4, 3);
    HeaderGrid->addWidget(FaGetProject1, 5, 2, 1, 2);
    HeaderGrid->addWidget(FaGetDepartment1, 6, 2, 1, 2);
    HeaderGrid->addWidget(FaGetLotNo1, 7, 2, 1, 2);
    HeaderGrid->addWidget(LbClear, 7, 0, 1, 2);
    // buildLocalHeader creates PnLocal and PnNotes, so it has to run before they are placed.
    buildLocalHeader();
    // The local panel fills column 4 across rows 0–7, and the notes span all five columns on row 8
    // below.
    HeaderGrid->addWidget(PnLocal, 0, 4, 8, 1);
    HeaderGrid->addWidget(PnNotes, 8, 0, 1, 5);
    // The delivery address: local orders only (the foreign form removes it).
    HeaderGrid->addWidget(buildShipButton(), 5, 0, Qt::AlignLeft);
    // Only the edit columns (1 and 3) and the local panel (column 4) stretch, so the caption
    // columns keep their width.
    HeaderGrid->setColumnStretch(1, 1);
    HeaderGrid->setColumnStretch(3, 1);
    HeaderGrid->setColumnStretch(4, 1);
    ClientLayout->addWidget(PnHeader);
}

void TFrPoTran::buildFooter() {
    auto* footer = new QHBoxLayout;
    GbDiscount = named(new QGroupBox(this), "GbDiscount");
    auto* disc = new QGridLayout(GbDiscount);
    disc->setVerticalSpacing(2);
    Label11 = label("Label11", "ส่วนลดท้ายบิล", GbDiscount);
    Label12 = label("Label12", "ส่วนลด (%)", GbDiscount);
    Label13 = label("Label13", "ส่วนลด (บาท)", GbDiscount);
    disc->addWidget(Label11, 0, 0);
    disc->addWidget(Label12, 0, 1);
    disc->addWidget(Label13, 0, 2);
    // These names are also the header fields that bindHeaderControls builds as DiscName1..3 and
    // the others, so the two must agree.
    static const char* const names[] = {"DiscName1", "DiscName2", "DiscName3"};
    static const char* const rates[] = {"DiscRate1", "DiscRate2", "DiscRate3"};
    static const char* const amounts[] = {"DiscAmt1", "DiscAmt2", "DiscAmt3"};
    for (int n = 0; n < 3; ++n) {
        DiscName[n] = named(new ui::DbEdit(GbDiscount), names[n]);
        // The discount cells are editable, unlike the totals.
        DiscRate[n] = money(rates[n], GbDiscount, false);
        // Replaces money's format and narrows the cell for the percentage.
        DiscRate[n]->setDisplayFormat(QStringLiteral(",0.00"));
        DiscRate[n]->setMinimumWidth(70);
        DiscAmt[n] = money(amounts[n], GbDiscount, false);
        disc->addWidget(DiscName[n], n + 1, 0);
        disc->addWidget(DiscRate[n], n + 1, 1);
        disc->addWidget(DiscAmt[n], n + 1, 2);
    }
    Label7 = label("Label7", "รวมส่วนลด", GbDiscount);
    // A plain label, not bound to any field, so it changes only when code sets its text.
    SumDiscount = named(new QLabel(QStringLiteral("0.00"), GbDiscount), "SumDiscount");
    SumDiscount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    disc->addWidget(Label7, 4, 1);
    disc->addWidget(SumDiscount, 4, 2);

    GbLine = named(new QGroupBox(this), "GbLine");
    auto* line = new QVBoxLayout(GbLine);
    BtDeleteLine = named(new QPushButton(s("ลบรายการสินค้า"), GbLine), "BtDeleteLine");
    BtDeleteLine->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // With auto-default off, Enter in the form does not press this button.
    BtDeleteLine->setAutoDefault(false);
    BtDisc = named(new QPushButton(s("แสดงส่วนลด (F11)"), GbLine), "BtDisc");
    BtDisc->setAutoDefault(false);
    TaxAdjusted = named(new QCheckBox(s("ปรับปรุงภาษี"), GbLine), "TaxAdjusted");
    line->addWidget(BtDeleteLine);
    line->addWidget(BtDisc);
    line->addWidget(TaxAdjusted);
    line->addStretch(1);

    GbTotal = named(new QGroupBox(this), "GbTotal");
    auto* totals = new QGridLayout(GbTotal);
    totals->setVerticalSpacing(2);
    Label14 = label("Label14", "รวมสินค้ามีภาษี", GbTotal);
    TaxAmt = money("TaxAmt", GbTotal);
    Label15 = label("Label15", "รวมสินค้าไม่มีภาษี", GbTotal);
    NoTaxAmt = money("NoTaxAmt", GbTotal);
    Label9 = label("Label9", "ยอดรวม", GbTotal);
    AmountProduct = named(new QLabel(QStringLiteral("0.00"), GbTotal), "AmountProduct");
    AmountProduct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label16 = label("Label16", "ภาษี", GbTotal);
    // The tax total is the one editable total.
    TaxTotal = money("TaxTotal", GbTotal, false);
    Label17 = label("Label17", "รวมเงิน", GbTotal);
    Total = money("Total", GbTotal);
    // Each row pairs a caption with its value, placed in columns 0 and 1.
    QWidget* rows[][2] = {{Label14, TaxAmt},
                          {Label15, NoTaxAmt},
                          {Label9, AmountProduct},
                          {Label16, TaxTotal},
                          {Label17, Total}};
    for (int r = 0; r < 5; ++r) {
        totals->addWidget(rows[r][0], r, 0);
        totals->addWidget(rows[r][1], r, 1);
    }
    // The footer groups split the width 3:2:3.
    footer->addWidget(GbDiscount, 3);
    footer->addWidget(GbLine, 2);
    footer->addWidget(GbTotal, 3);
    ClientLayout->addLayout(footer);
}

// Ties each control to a field of the header dataset; the foreign form overrides this with its own
// set.
void TFrPoTran::bindHeaderControls(data::DataSet* header) {
    FaGetDate1->bind(header, QStringLiteral("PoDate"));
    FaGetDocNo1->bind(header, QStringLiteral("PoNo"));
    // Vendor, lot and the local panel are bound only on local orders; the foreign form supplies
    // its own vendor.
    if (!kind_.foreign) {
        FaGetVendor1->bind(header, QStringLiteral("Vendor"));
        FaGetLotNo1->bind(header, QStringLiteral("LotNo"));
        bindLocalHeader(header);
    }
    FaGetTaxCode1->bind(header, QStringLiteral("TaxCode"));
    CanUseTax->bind(header, QStringLiteral("CanUseTax"));
    Price_IE->bind(header, QStringLiteral("Price_IE"));
    PaidType->bind(header, QStringLiteral("PaidType"));
    Reference->bind(header, QStringLiteral("Reference"));
    ShipDate->bind(header, QStringLiteral("ShipDate"));
    CreditDays->bind(header, QStringLiteral("CreditDays"));
    FaGetRemark1->bind(header, QStringLiteral("Remark"));
    FaGetProject1->bind(header, QStringLiteral("Project"));
    FaGetDepartment1->bind(header, QStringLiteral("Department"));
    // For n = 0 the name is "1", giving DiscName1, DiscRate1 and DiscAmt1.
    for (int n = 0; n < 3; ++n) {
        const QString i = QString::number(n + 1);
        DiscName[n]->bind(header, QStringLiteral("DiscName") + i);
        DiscRate[n]->bind(header, QStringLiteral("DiscRate") + i);
        DiscAmt[n]->bind(header, QStringLiteral("DiscAmt") + i);
    }
    TaxAmt->bind(header, QStringLiteral("TaxAmt"));
    NoTaxAmt->bind(header, QStringLiteral("NoTaxAmt"));
    TaxTotal->bind(header, QStringLiteral("TaxTotal"));
    Total->bind(header, QStringLiteral("Total"));
}

// The vendor's code edit; the foreign form returns its own.
QWidget* TFrPoTran::codeEditOfVendor() const {
    return FaGetVendor1->codeEdit();
}

void TFrPoTran::setEnglishCaptions() {
    // Indexes follow the addItems order: 0 is the own code, 1 the barcode and 2 the vendor code.
    EntryType->setItemText(0, QStringLiteral("Self Code"));
    EntryType->setItemText(1, QStringLiteral("BarCode"));
    EntryType->setItemText(2, QStringLiteral("Vendor Code"));
    // The list is rebuilt with the same C, Q and T codes, so stored values still match after the
    // captions change.
    PaidType->setItems({QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Transfer")},
                       {QStringLiteral("C"), QStringLiteral("Q"), QStringLiteral("T")});
    const std::pair<QLabel*, const char*> captions[] = {
        {Label2, "Input By"},       {Label6, "Paid Type"},
        {Label4, "Price Type"},     {Label8, "Ref."},
        {Label3, "Ship Date"},      {Label18, "Credit"},
        {Label20, "Day(s)"},        {Label11, "Discount Description"},
        {Label12, "Disc (%)"},      {Label13, "Disc (Baht)"},
        {Label7, "Amount Disc."},   {Label14, "Product VAT"},
        {Label15, "Product NoVAT"}, {Label9, "Amount"},
        {Label16, "Tax"},           {Label17, "Total"},
    };
    // Structured bindings unpack each label and its English text.
    for (const auto& [l, text] : captions)
        l->setText(QLatin1String(text));
    FaGetDocNo1->setCaption(QStringLiteral("Po No."));
    FaGetRemark1->setCaption(QStringLiteral("Remark"));
    FaGetProject1->setCaption(QStringLiteral("Project"));
    FaGetDepartment1->setCaption(QStringLiteral("Department"));
    FaGetVendor1->setCaption(QStringLiteral("Vendor"));
    BtDeleteLine->setText(QStringLiteral("Delete Line"));
    BtDisc->setText(QStringLiteral("Show Disc.(F11)"));
    TaxAdjusted->setText(QStringLiteral("Tax Adjusted"));
    CanUseTax->setText(QStringLiteral("VAT reclaimable"));
    // The local panel's captions are changed even on a foreign form, whose panel is hidden.
    setLocalEnglishCaptions();
}

} // namespace zelt::purchasing
