// The order form's header entries beyond the document's own: those of local
// orders only (sub type, addressee, work order, service job, currency and
// rate, the memo and the names of who proposed, checked and approves), and
// the steps of the entries that feed the lines or the terms (vendor,
// project, delivery date), wired to the window-free PoHeaderEntries.
#include "platform/ui/EventGuard.h"
#include "purchasing/Fr_PoTran.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "lookup/Fr_SearchSoNoService.h"
#include "lookup/Fr_SearchWorkorder.h"
#include "masters/MasterQuery.h"
#include "platform/data/Query.h"
#include "platform/ui/DbChoice.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "purchasing/PoHeader.h"
#include "shell/U_DM.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zelt::purchasing {

namespace {

// The literals hold Thai text in UTF-8, so they are decoded with fromUtf8.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// A right-aligned, named caption, the same as label in the form's main file.
QLabel* caption(const char* name, const char* text, QWidget* parent) {
    auto* l = named(new QLabel(s(text), parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// NoFocus keeps the "..." buttons out of the Tab path; they are reached by mouse or through the
// entry's own search request.
QToolButton* searchButton(const char* name, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The display keeps two to six decimals with digit grouping, and the edit format drops the
// grouping, so 1234.5 displays as 1,234.50 and edits as 1234.50.
ui::DbNumberEdit* rateEdit(const char* name, QWidget* parent) {
    auto* e = named(new ui::DbNumberEdit(parent), name);
    e->setDisplayFormat(QStringLiteral("#,##0.00####"));
    e->setEditFormat(QStringLiteral("###0.00####"));
    e->setMinimumWidth(90);
    return e;
}

} // namespace

// PnLocal and PnNotes are children of PnHeader, so buildHeader must have created that frame first;
// buildHeader then places both panels in its grid.
void TFrPoTran::buildLocalHeader() {
    PnLocal = named(new QFrame(PnHeader), "PnLocal");
    auto* grid = new QGridLayout(PnLocal);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    LbSubType = caption("LbSubType", "ประเภท", PnLocal);
    GetSubType = named(new ui::DbComboBox(PnLocal), "GetSubType");
    LbAttnName = caption("LbAttnName", "เรียน", PnLocal);
    AttnName = named(new ui::DbEdit(PnLocal), "AttnName");

    LbWorkOrderNo = caption("LbWorkOrderNo", "อ้างใบสั่งผลิตเลขที่", PnLocal);
    WorkOrderNo = named(new ui::DbIdLookup(PnLocal), "WorkOrderNo");
    // The lookup searches WorkOrderHd by WorkOrderNo and stores the row's Id.
    WorkOrderNo->setLookupTable(QStringLiteral("WorkOrderHd"));
    WorkOrderNo->setLookupFields(QStringLiteral("Id"), QStringLiteral("WorkOrderNo"),
                                 QStringLiteral("WorkOrderNo"));
    // Only approved rows that are not deleted are offered; Coalesce treats a null Delflag as N.
    WorkOrderNo->setFilter(QStringLiteral("(Coalesce(Delflag,'N') = 'N') And (Approved = 'Y')"));
    // Allowing null lets an order carry no work order.
    WorkOrderNo->setAllowNull(true);
    BtWorkOrder = searchButton("BtWorkOrder", PnLocal);

    LbServiceNo = caption("LbServiceNo", "เลขใบรับแจ้ง", PnLocal);
    GetServiceNo = named(new ui::DbIdLookup(PnLocal), "GetServiceNo");
    GetServiceNo->setLookupTable(QStringLiteral("SoHd"));
    GetServiceNo->setLookupFields(QStringLiteral("Id"), QStringLiteral("SoNo"), QStringLiteral("SoNo"));
    // Only service-type (S) orders that are approved and not deleted are offered.
    GetServiceNo->setFilter(
        QStringLiteral("(SoType = 'S') And (Approved = 'Y') And (Coalesce(DelFlag,'N') = 'N')"));
    GetServiceNo->setAllowNull(true);
    GetServiceNo->setToolTip(s("ใบรับแจ้งต้องได้รับการอนุมัติ"));
    BtServiceNo = searchButton("BtSearchServiceNo", PnLocal);

    LbCurrency = caption("LbCurrency", "สกุลเงิน", PnLocal);
    MainCurrency = named(new ui::DbLookupCombo(PnLocal), "MainCurrency");
    LRate = caption("LRate", "อัตราแลกเปลียน / ", PnLocal);
    ERate = rateEdit("ERate", PnLocal);
    LbScrap = caption("LbScrap", "ยอดเต็ม", PnLocal);
    EScrap = rateEdit("EScrap", PnLocal);
    LbPart = caption("LbPart", "ยอดหาร", PnLocal);
    EPart = rateEdit("EPart", PnLocal);

    LbApproveName = caption("LbApproveName", "ชื่อผู้อนุมัติ", PnLocal);
    GetApproveName = named(new ui::DbLookupCombo(PnLocal), "GetApproveName");
    GetApproveName->setAllowNull(true);
    // The approver names are the Misc rows of group APP_PO, in description order; localHeaderNew
    // reopens the query at each new order.
    QApproveName = masters::makeMasterQuery(
        "QApproveName", "Select description From Misc Where (GroupCode = 'APP_PO') Order By description",
        this);
    GetApproveName->setListSource(QApproveName, QStringLiteral("description"), QStringLiteral("description"));

    // An edit that takes the spare width, with its search button at the right.
    const auto withButton = [&](QWidget* edit, QWidget* button) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    // The full amount and the divisor share LbScrap's row, with LbPart between them.
    auto* quotient = new QHBoxLayout;
    quotient->setSpacing(4);
    quotient->addWidget(EScrap, 1);
    quotient->addWidget(LbPart);
    quotient->addWidget(EPart, 1);
    // The loop places rows 0–3; the rows below follow as scrap 4, work order 5, service 6 and
    // approver 7, which matches the eight rows PnLocal spans in HeaderGrid.
    int row = 0;
    for (const auto& [label, field] : {std::pair<QWidget*, QWidget*>{LbSubType, GetSubType},
                                       {LbAttnName, AttnName},
                                       {LbCurrency, MainCurrency},
                                       {LRate, ERate}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(LbScrap, row, 0);
    grid->addLayout(quotient, row++, 1);
    grid->addWidget(LbWorkOrderNo, row, 0);
    grid->addLayout(withButton(WorkOrderNo, BtWorkOrder), row++, 1);
    grid->addWidget(LbServiceNo, row, 0);
    grid->addLayout(withButton(GetServiceNo, BtServiceNo), row++, 1);
    grid->addWidget(LbApproveName, row, 0);
    grid->addWidget(GetApproveName, row++, 1);
    grid->setColumnStretch(1, 1);
    // Row 8 stretches so the entries stay packed at the top of the panel.
    grid->setRowStretch(row, 1);

    // Under the header: the memo and who proposed and checked the order.
    PnNotes = named(new QFrame(PnHeader), "PnNotes");
    auto* notes = new QGridLayout(PnNotes);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setHorizontalSpacing(4);
    notes->setVerticalSpacing(2);
    LbMemo = caption("LbMemo", "บันทึก", PnNotes);
    LbMemo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    DBMemo1 = named(new ui::DbMemo(PnNotes), "DBMemo1");
    // The memo is two text lines tall plus 12 pixels of frame.
    DBMemo1->setFixedHeight(DBMemo1->fontMetrics().lineSpacing() * 2 + 12);
    LbRMAppName1 = caption("LbRMAppName1", "ชื่อผู้เสนอ", PnNotes);
    RMAppName1 = named(new ui::DbEdit(PnNotes), "RMAppName1");
    LbRMAppName2 = caption("LbRMAppName2", "ชื่อผู้ตรวจสอบ", PnNotes);
    RMAppName2 = named(new ui::DbEdit(PnNotes), "RMAppName2");
    // The names come with the order as it was proposed and checked; the
    // order's save does not write them.
    RMAppName1->setReadOnly(true);
    RMAppName2->setReadOnly(true);
    // Hidden but still bound, so the attachment value stays with the order.
    Attachfile = named(new ui::DbEdit(PnNotes), "Attachfile");
    Attachfile->hide();
    // The memo spans both rows beside the proposer and checker names.
    notes->addWidget(LbMemo, 0, 0, 2, 1);
    notes->addWidget(DBMemo1, 0, 1, 2, 1);
    notes->addWidget(LbRMAppName1, 0, 2);
    notes->addWidget(RMAppName1, 0, 3);
    notes->addWidget(LbRMAppName2, 1, 2);
    notes->addWidget(RMAppName2, 1, 3);
    notes->setColumnStretch(1, 3);
    notes->setColumnStretch(3, 2);
}

// Called only for local orders from bindHeaderControls. WorkOrderNo and GetServiceNo store ids in
// WorkOrderHd and SoHd, which WorkOrderNoExit reads back.
void TFrPoTran::bindLocalHeader(data::DataSet* header) {
    GetSubType->bind(header, QStringLiteral("SubType"));
    AttnName->bind(header, QStringLiteral("AttnName"));
    WorkOrderNo->bind(header, QStringLiteral("WorkOrderHd"));
    GetServiceNo->bind(header, QStringLiteral("SoHd"));
    MainCurrency->bind(header, QStringLiteral("CurrencyId"));
    ERate->bind(header, QStringLiteral("Rate"));
    EScrap->bind(header, QStringLiteral("Scrap"));
    EPart->bind(header, QStringLiteral("Part"));
    GetApproveName->bind(header, QStringLiteral("approve_name"));
    DBMemo1->bind(header, QStringLiteral("Memoline"));
    RMAppName1->bind(header, QStringLiteral("RMAppName1"));
    RMAppName2->bind(header, QStringLiteral("RMAppName2"));
    Attachfile->bind(header, QStringLiteral("Attachfile"));
}

void TFrPoTran::wireHeaderEntries() {
    // Needs Doc and its QHd and QDt, so Doc must be created before this runs. Header is created
    // before any connection because the lambdas below call it.
    Header = std::make_unique<PoHeaderEntries>(kind_, *Doc->QHd, *Doc->QDt, *shell::DM);
    // With no DM the lookups get a null database and MainCurrency gets no list.
    data::Database* db = shell::DM ? shell::DM->DMdata : nullptr;
    WorkOrderNo->setLookupDatabase(db);
    GetServiceNo->setLookupDatabase(db);
    if (shell::DM)
        MainCurrency->setListSource(shell::DM->QMiscCurrency, QStringLiteral("Id"),
                                    QStringLiteral("Code;Description"));

    // Both kinds: the date and the delivery date, the project.
    connect(FaGetDate1, &lookup::TFaCodeFrame::exited, this, ui::guarded(this, &TFrPoTran::DateExit));
    connect(ShipDate, &QLineEdit::editingFinished, this, ui::guarded(this, &TFrPoTran::ShipDateExit));
    connect(FaGetProject1, &lookup::TFaCodeFrame::entered, this,
            ui::guarded([this] { Header->projectEntered(); }));
    connect(FaGetProject1, &lookup::TFaCodeFrame::exited, this, ui::guarded(this, &TFrPoTran::ProjectExit));
    // The rest of the connections are for local-only controls, which the foreign order does not
    // use.
    if (kind_.foreign)
        return;

    // The vendor is taken first so that fillAttnName can work from it.
    connect(FaGetVendor1, &lookup::TFaCodeFrame::exited, this, ui::guarded([this] {
                Header->vendorLeft(*FaGetVendor1->QVendor);
                Header->fillAttnName();
            }));
    // Numbering depends on both the date and the sub type, so choosing a sub type reruns the date
    // step.
    connect(GetSubType, &ui::DbComboBox::choiceWritten, this, ui::guarded(this, &TFrPoTran::DateExit));
    connect(MainCurrency, &ui::DbLookupCombo::keyChosen, this,
            ui::guarded(this, &TFrPoTran::MainCurrencyCloseUp));
    connect(ERate, &QLineEdit::editingFinished, this, ui::guarded([this] { Header->rateLeft(); }));
    // Leaving either half of the quotient runs the same step.
    for (ui::DbNumberEdit* e : {EScrap, EPart})
        connect(e, &QLineEdit::editingFinished, this, ui::guarded([this] { Header->quotientLeft(); }));
    connect(WorkOrderNo, &ui::DbIdLookup::exited, this, ui::guarded(this, &TFrPoTran::WorkOrderNoExit));
    connect(WorkOrderNo, &ui::DbIdLookup::searchRequested, this,
            ui::guarded(this, &TFrPoTran::WorkOrderSearch));
    connect(BtWorkOrder, &QToolButton::clicked, this, ui::guarded(this, &TFrPoTran::WorkOrderSearch));
    connect(GetServiceNo, &ui::DbIdLookup::searchRequested, this,
            ui::guarded(this, &TFrPoTran::BtSearchServiceNoClick));
    connect(BtServiceNo, &QToolButton::clicked, this, ui::guarded(this, &TFrPoTran::BtSearchServiceNoClick));
    // In the memo Enter starts a new line instead of moving on.
    DBMemo1->installEventFilter(this);
}

// Only the memo's focus changes are handled here; every other event goes to the base filter.
bool TFrPoTran::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBMemo1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        return ui::guardFilter([&] {
            // Key preview is off while the memo has focus, so Enter starts a new line; it comes
            // back on when focus leaves.
            setKeyPreview(event->type() == QEvent::FocusOut);
            // Returning false lets the memo still receive its focus event.
            return false;
        });
    return TFrForm::eventFilter(watched, event);
}

// Resets the entries for a new order. For both kinds the project id is cleared and the project
// entry re-enabled; the rest applies to local orders only.
void TFrPoTran::localHeaderNew() {
    Header->LoadedProjectId = 0;
    FaGetProject1->setEnabled(true);
    if (kind_.foreign)
        return;
    // Reopening the approver query refreshes its list.
    QApproveName->close();
    QApproveName->open();
    // The sub type choices are rebuilt from QGetSubtype, each shown as "code = description" and
    // storing the trimmed code; an inactive or empty query leaves no choices.
    GetSubType->clear();
    Doc->QGetSubtype->first();
    for (; Doc->QGetSubtype->isActive() && !Doc->QGetSubtype->eof(); Doc->QGetSubtype->next()) {
        const QString code = Doc->QGetSubtype->field(QStringLiteral("Code")).asString().trimmed();
        GetSubType->addChoice(code + QStringLiteral(" = ") +
                                  Doc->QGetSubtype->field(QStringLiteral("Description")).asString().trimmed(),
                              code);
    }
    GetSubType->setEnabled(true);
    // A new order can take a work order and a service job again; leaving the work order disables
    // it.
    for (QWidget* w : {static_cast<QWidget*>(WorkOrderNo), static_cast<QWidget*>(BtWorkOrder),
                       static_cast<QWidget*>(GetServiceNo), static_cast<QWidget*>(BtServiceNo)})
        w->setEnabled(true);
    // The full amount and the divisor start disabled, and the rate is editable only when Header
    // reports a foreign currency.
    EScrap->setEnabled(false);
    EPart->setEnabled(false);
    ERate->setEnabled(Header->foreignCurrency());
    // The rate caption ends with the main currency's name.
    if (shell::DM)
        LRate->setText(s("อัตราแลกเปลียน / ") + shell::DM->MainCurrencyName.trimmed());
}

// Replays the project step for a stored order of either kind, which may disable the project entry.
// Then, for local orders only, it applies the sub type's state and enables the rate as in
// localHeaderNew.
void TFrPoTran::localHeaderOpened(const PoStateView& view) {
    if (!Doc->IsNewDocument) {
        // A stored order: its project is where its lines are.
        Header->projectEntered();
        ProjectExit();
    }
    if (kind_.foreign)
        return;
    GetSubType->setEnabled(view.subTypeEnabled);
    ERate->setEnabled(Header->foreignCurrency());
}

// Returns early when there is no order yet. When the number step is Restart, the form starts a new
// order.
void TFrPoTran::DateExit() {
    if (!Doc)
        return;
    if (Doc->dateExit() == PoNumberStep::Restart)
        AcNewExecute();
}

// If Header refuses the delivery date, focus goes back to the date entry.
void TFrPoTran::ShipDateExit() {
    if (!Header->shipDateLeft())
        ShipDate->setFocus();
}

// A project counts as found only when its query is open and has a row; with none, the lines show
// their project column.
void TFrPoTran::ProjectExit() {
    data::DataSet* project = FaGetProject1->QProject;
    const bool found = project->isActive() && !project->isEmpty();
    if (!found)
        ShowLineProject = true;
    // A stored order is open when its Clear field is empty or N.
    const QString clear = Doc->QHd->field(QStringLiteral("Clear")).asString().trimmed();
    const bool storedOpen = !Doc->IsNewDocument && (clear.isEmpty() || clear == QStringLiteral("N"));
    // Refused closes the project, so the defaults below fall to id 0 and an empty code; Disable
    // keeps the project and locks the entry.
    switch (Header->projectLeft(found ? project : nullptr, Doc->IsNewDocument, storedOpen)) {
    case PoProjectLeft::Refused:
        project->close();
        break;
    case PoProjectLeft::Disable:
        FaGetProject1->setEnabled(false);
        break;
    case PoProjectLeft::Keep:
        break;
    }
    // New lines take the project still open after the step, and the grid is laid out again for it.
    const bool kept = project->isActive() && !project->isEmpty();
    Lines->Defaults.projectId = kept ? project->field(QStringLiteral("Id")).asInteger() : 0;
    Lines->Defaults.projectCode = kept ? project->field(QStringLiteral("Code")).asString() : QString();
    SetDgDtColumn();
}

// Choosing a currency other than the main one enables the rate and moves focus there.
void TFrPoTran::MainCurrencyCloseUp() {
    const bool other = Header->currencyChosen();
    ERate->setEnabled(other);
    if (other)
        ERate->setFocus();
}

// Once the work order is left, its entry and button stay disabled until localHeaderNew enables
// them again. An empty number shows the lines' work order column.
void TFrPoTran::WorkOrderNoExit() {
    const QString number = WorkOrderNo->text().trimmed();
    if (number.isEmpty())
        ShowLineWorkOrder = true;
    WorkOrderNo->setEnabled(false);
    BtWorkOrder->setEnabled(false);
    Lines->Defaults.workOrderNo = number;
    // The id comes from the header's WorkOrderHd field, which the lookup wrote.
    Lines->Defaults.workOrderId = Doc->QHd->field(QStringLiteral("WorkOrderHd")).asInteger();
    SetDgDtColumn();
}

// The dialog lists approved work orders only; an accepted, non-empty choice is entered as the code
// and focus returns to the entry.
void TFrPoTran::WorkOrderSearch() {
    lookup::TFrSearchWorkorder search(this);
    search.ApprovedFilter = QStringLiteral("Y");
    if (ui::execDialog(search) == QDialog::Accepted && !search.ReturnValue.isEmpty()) {
        WorkOrderNo->enterCode(search.ReturnValue);
        WorkOrderNo->setFocus();
    }
}

// The dialog uses type S, the same type as GetServiceNo's filter; an accepted, non-empty choice is
// entered as the code.
void TFrPoTran::BtSearchServiceNoClick() {
    lookup::TFrSearchSoNoService search(this);
    search.SoType = QStringLiteral("S");
    if (ui::execDialog(search) == QDialog::Accepted && !search.ReturnValue.isEmpty()) {
        GetServiceNo->enterCode(search.ReturnValue);
        GetServiceNo->setFocus();
    }
}

// Called from setEnglishCaptions; it also replaces the service entry's Thai tooltip.
void TFrPoTran::setLocalEnglishCaptions() {
    const std::pair<QLabel*, const char*> captions[] = {
        {LbSubType, "Type"},         {LbAttnName, "Attn."},       {LbWorkOrderNo, "Work Order No"},
        {LbServiceNo, "Service No"}, {LbCurrency, "Currency"},    {LbScrap, "Full Amount"},
        {LbPart, "Divisor"},         {LbApproveName, "Approver"}, {LbMemo, "Memo"},
        {LbRMAppName1, "Proposer"},  {LbRMAppName2, "Checker"},
    };
    for (const auto& [l, text] : captions)
        l->setText(QLatin1String(text));
    GetServiceNo->setToolTip(QStringLiteral("The service job must be approved"));
}

} // namespace zelt::purchasing
