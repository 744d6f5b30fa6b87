/*
 * Reuses the print dialog for the ledger voucher. The constructor hides the form list and shows a
 * title. FormShow skips the SystemForm lookup, so the dialog always opens, and FormClose does
 * nothing, so no further voucher dialog follows. Both buttons go through RunGLForm, which loads
 * Form_GLAuto.frf with the document number, year and voucher group and hands it to RunReport.
 */
#include "printing/Fr_DocPrintFormGLAuto.h"

#include "platform/report/ReportError.h"
#include "platform/ui/Modal.h"
#include "shell/Dm_Config.h"

#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

TFrDocPrintFormGLAuto::TFrDocPrintFormGLAuto(QWidget* parent)
    : TFrDocPrintForm(parent) {
    setObjectName(u"FrDocPrintFormGLAuto"_s);
    // The title is cleared, and unlike the base, FormShow does not set one.
    setWindowTitle(QString());
    LbTitle->setText(u"พิมพ์ใบบันทึกรายการบัญชี"_s);
    LbTitle->show();
    SystemFormList->hide();
}

void TFrDocPrintFormGLAuto::FormShow() {
    FormCount = 0;
    Printed = false;
    CloseAtOnce = false;
    SetCaptions();
    PlaceTopRight();
}

void TFrDocPrintFormGLAuto::FormClose() {}

void TFrDocPrintFormGLAuto::BDisplayClick() {
    Printed = RunGLForm(1) || Printed;
}

void TFrDocPrintFormGLAuto::BPrintClick() {
    Printed = RunGLForm(2) || Printed;
}

bool TFrDocPrintFormGLAuto::RunGLForm(int mode) {
    const QString path = reportFilePath(u"Form_GLAuto.frf"_s);
    if (!QFileInfo::exists(path)) {
        ui::showMessage(missingVoucherFormMessage(), this);
        return false;
    }
    // The group replaces the print code for the later clicks too.
    PrintCode = voucherGroup(PrintCode);
    try {
        report::Report r = loadReport(path, Sources(),
                                      {{u"DocNo"_s, PrintDocNo.trimmed()},
                                       {u"DocYear"_s, PrintDocYear},
                                       {u"PrintCode"_s, PrintCode.trimmed()}});
        // Here the preview always offers printing.
        return RunReport(r, mode, true);
    } catch (const report::ReportError& e) {
        ui::showError(e.text(), this);
    }
    return false;
}

} // namespace zelt::printing
