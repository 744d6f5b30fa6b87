// The order form's lifecycle: the actions wired to the order's document
// (PoDocument): a new order, the number, save, cancel, copy, approve and
// print, and what the state of the order allows.
#include "platform/ui/EventGuard.h"
#include "purchasing/Fr_PoTran.h"

#include "lookup/Fa_GetDocument.h"
#include "lookup/Fa_GetMaster.h"
#include "lookup/Fa_GetParty.h"
#include "platform/data/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/DocGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/StatusBar.h"
#include "printing/Fr_DocPrintForm.h"
#include "purchasing/Fr_PoShip.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace zelt::purchasing {

void TFrPoTran::wireLifecycle() {
    connect(AcSave, &QAction::triggered, this, ui::guarded(this, &TFrPoTran::AcSaveExecute));
    connect(AcDel, &QAction::triggered, this, ui::guarded(this, &TFrPoTran::AcDelExecute));
    connect(AcApprove, &QAction::triggered, this, ui::guarded(this, &TFrPoTran::AcApproveExecute));
    connect(AcPrint, &QAction::triggered, this, ui::guarded(this, &TFrPoTran::AcPrintExecute));
    FaGetDocNo1->DocNoExit = [this](const QString& number) { NumberStep(number); };
    // Entering a later header entry with the number not processed yet runs
    // the number step first (the user skipped the number).
    for (lookup::TFaCodeFrame* frame : headerFramesAfterNumber())
        connect(frame, &lookup::TFaCodeFrame::entered, this, [this] {
            if (Doc->NumberPending)
                NumberStep(FaGetDocNo1->DocNo->text().trimmed());
        });
}

QList<lookup::TFaCodeFrame*> TFrPoTran::headerFramesAfterNumber() const {
    return {FaGetVendor1, FaGetRemark1, FaGetProject1, FaGetDepartment1};
}

void TFrPoTran::FormShow() {
    // The order is made once the form is whole, so that the foreign form's
    // own entries are bound too.
    if (!Doc) {
        Doc = std::make_unique<PoDocument>(kind_, *shell::DM, *shell::DMConfig);
        bindDocument();
        FrPoShip->SetDataSet(Doc->QShip);
    }
    Doc->prepare();
    const QString menu = shell::DMConfig ? shell::DMConfig->MenuCaption.trimmed() : QString();
    if (!menu.isEmpty())
        setWindowTitle(menu + QStringLiteral(" [") + QStringLiteral("MFG19.03.14") + QStringLiteral("]"));
    if (shell::DMConfig)
        StatusBar1->setPanelText(0, shell::DMConfig->CompanyNameThai);
    TFrForm::FormShow();
}

void TFrPoTran::AcNewExecute() {
    TFrForm::AcNewExecute();
    BPrint->show();
    AcPrint->setEnabled(false);
    BClear->hide();
    AcClear->setEnabled(false);
    LbClear->hide();
    BCopy->hide();
    BApprove->hide();
    if (!Doc)
        return;
    Doc->newDocument();
    ShowShipAddr();
    // New lines are received into the first receiving warehouse the user
    // may use; the header's work order and project start empty.
    Lines->Defaults = {};
    if (Doc->QWhIN->isActive() && !Doc->QWhIN->isEmpty()) {
        Lines->Defaults.warehouseId = Doc->QWhIN->field(QStringLiteral("Id")).asInteger();
        Lines->Defaults.warehouseCode = Doc->QWhIN->field(QStringLiteral("Code")).asString();
    }
    LinesLocked = Doc->LinesLocked;
    DgDt->setInsertAllowed(!LinesLocked);
    DgDt->setDeleteAllowed(!LinesLocked);
    FaGetDocNo1->setEnabled(true);
    FaGetDocNo1->DocNo->setEnabled(true);
    FaGetDocNo1->DocumentEditable = true;
    showTaxAdjusted(false, 0);
    SumDiscount->setText(QStringLiteral("0.00"));
    AmountProduct->setText(QStringLiteral("0.00"));
    EntryType->setCurrentIndex(0);
    setKeyPreview(true);
    StatusBar1->setPanelText(1, QString());
    // The price shows as many decimals as the company prices with; the
    // quantity four (unless the company keeps plain quantities), the total
    // two.
    DgDt->setFieldFormat(QStringLiteral("Price"),
                         QStringLiteral("#,##0.") + QString(Doc->PriceDecimals, u'0'),
                         QStringLiteral("###0.") + QString(Doc->PriceDecimals, u'0'));
    if (!shell::DMConfig || !shell::DMConfig->PlainQtyFormat)
        DgDt->setFieldFormat(QStringLiteral("Quantity"), QStringLiteral("#,##0.0000"),
                             QStringLiteral("###0.0000"));
    DgDt->setFieldFormat(QStringLiteral("Total"), QStringLiteral("#,##0.00"), QStringLiteral("###0.00"));
    localHeaderNew();
    SetDgDtColumn();
    FaGetDate1->codeEdit()->setFocus();
}

void TFrPoTran::NumberStep(const QString& number) {
    if (!Doc->NumberPending && !Doc->IsNewDocument)
        return; // the order of the number is open already
    if (Doc->openNumber(number) == PoNumberStep::Restart) {
        AcNewExecute();
        return;
    }
    applyState();
    localHeaderOpened(Doc->state());
    ShowShipAddr();
    FaGetDocNo1->DocNo->setEnabled(false);
    SetDgDtColumn();
    // A stored order was worked out as it was opened.
    if (Doc->IsNewDocument)
        CalculateAll();
    else
        showTotals();
}

void TFrPoTran::applyState() {
    const PoStateView view = Doc->state();
    AcSave->setEnabled(view.saveEnabled);
    AcDel->setEnabled(view.deleteEnabled);
    BCopy->setVisible(view.copyVisible);
    AcCopy->setEnabled(view.copyEnabled);
    BApprove->setVisible(view.approveVisible);
    AcApprove->setEnabled(view.approveEnabled);
    if (!view.approveCaption.isEmpty())
        AcApprove->setText(view.approveCaption);
    BPrint->setVisible(view.printVisible);
    AcPrint->setEnabled(view.printEnabled);
    BClear->setVisible(view.receiveVisible);
    AcClear->setEnabled(view.receiveVisible);
    LbClear->setVisible(view.receivedLabelVisible);
    FaGetDocNo1->DocumentEditable = view.state != PoState::Cancelled;
    for (const QString& message : view.messages)
        ui::showMessage(message, this);
}

void TFrPoTran::AcSaveExecute() {
    if (!AcSave->isEnabled())
        return;
    // The edit in progress is written first.
    Reference->setFocus();
    if (!ui::updateRecord(*Doc->QHd) || !ui::updateRecord(*Doc->QDt) || !DgDt->commitEditor())
        return;
    const PoSaveResult result = Doc->save();
    switch (result.outcome) {
    case PoSaveOutcome::Saved:
        // The order just stored goes to the print dialog; a print marks it.
        if (printDocument(Doc->PrintNo, Doc->PrintYear))
            Doc->markPrinted();
        AcNewExecute();
        break;
    case PoSaveOutcome::Refused:
        focusOn(result.focus, result.line);
        break;
    case PoSaveOutcome::Declined:
        break;
    }
}

void TFrPoTran::focusOn(PoFocus focus, int line) {
    switch (focus) {
    case PoFocus::Vendor:
        codeEditOfVendor()->setFocus();
        break;
    case PoFocus::Department:
        FaGetDepartment1->codeEdit()->setFocus();
        break;
    case PoFocus::Lines:
        DgDt->setFocus();
        if (line >= 0)
            DgDt->setCurrentCell(line, codeColumnFieldNow());
        break;
    case PoFocus::Rate:
    case PoFocus::None:
        break;
    }
}

void TFrPoTran::AcDelExecute() {
    if (AcDel->isEnabled() && Doc->cancel())
        AcNewExecute();
}

void TFrPoTran::AcApproveExecute() {
    if (AcApprove->isEnabled() && Doc->approve())
        AcNewExecute();
}

void TFrPoTran::AcPrintExecute() {
    if (!AcPrint->isEnabled())
        return;
    const QDate date = Doc->QHd->field(QStringLiteral("PoDate")).asDate();
    if (printDocument(Doc->QHd->field(QStringLiteral("PoNo")).asString(), date.year()))
        Doc->markPrinted();
}

bool TFrPoTran::printDocument(const QString& number, int year) {
    printing::TFrDocPrintForm dialog(this);
    dialog.PrintDocNo = number;
    dialog.PrintDocYear = year;
    dialog.PrintCode = Doc->PrintDocCode;
    dialog.Execute();
    return dialog.Printed;
}

} // namespace zelt::purchasing
