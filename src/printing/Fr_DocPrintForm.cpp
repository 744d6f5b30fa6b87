/*
 * Runs the document print dialog. Execute calls FormShow, which reads the SystemForm rows for
 * PrintCode into forms_ and the list, then runs the modal loop unless nothing was found, then
 * calls FormClose, which may open the voucher dialog. Display and Print send the current row
 * through RunForm. RunForm passes forms that isLibraryForm accepts to the print-form library and
 * the rest to RunReportForm. RunReportForm runs an optional stored procedure, loads the report and
 * hands it to RunReport to preview or print. Printed gathers success across clicks.
 */
#include "printing/Fr_DocPrintForm.h"

#include "platform/data/Database.h"
#include "platform/data/MemoryTable.h"
#include "platform/data/Query.h"
#include "platform/report/Preview.h"
#include "platform/report/ReportError.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "printing/Fr_DocPrintFormGLAuto.h"
#include "printing/PrintFormLibrary.h"
#include "printing/Printer.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// The build label the dialog's caption carries.
const QString kBuildLabel = u"MFG18.06.14"_s;

// With autoDefault off, a focused button never becomes the dialog's default, so Enter is left to
// the list's key handling.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// False when the configuration module is absent, so the captions fall back to English.
bool thaiUser() {
    return shell::DMConfig && shell::DMConfig->ThaiLanguage;
}

} // namespace

TFrDocPrintForm::TFrDocPrintForm(QWidget* parent)
    : QDialog(parent)
    , LbTitle(new QLabel(this))
    , SystemFormList(new QTableWidget(this))
    , PopupMenu(new QMenu(this))
    , frf1(new QAction(u"แสดงชื่อฟอร์ม.frf"_s, this))
    , BDisplay(button(this, u"BDisplay"_s, u"แสดง"_s))
    , BPrint(button(this, u"BPrint"_s, u"พิมพ์"_s))
    , BSetPrinter(button(this, u"BSetPrinter"_s, u"กำหนดเครื่องพิมพ์"_s))
    , BExit(button(this, u"BExit"_s, u"ไม่พิมพ์"_s)) {
    // Set here, before FormShow, so a caller may still replace it between construction and
    // Execute.
    LibraryPath = printFormLibraryPath();
    setObjectName(u"FrDocPrintForm"_s);
    setWindowTitle(u"พิมพ์เอกสาร"_s);
    LbTitle->setObjectName(u"LbTitle"_s);
    LbTitle->hide();
    SystemFormList->setObjectName(u"SystemFormList"_s);
    SystemFormList->setColumnCount(1);
    SystemFormList->setHorizontalHeaderLabels({u"กรุณาเลือกฟอร์มที่ต้องการพิมพ์"_s});
    SystemFormList->setColumnWidth(0, SystemFormList->fontMetrics().averageCharWidth() * 60);
    SystemFormList->horizontalHeader()->setStretchLastSection(true);
    SystemFormList->verticalHeader()->hide();
    SystemFormList->setSelectionBehavior(QAbstractItemView::SelectRows);
    SystemFormList->setSelectionMode(QAbstractItemView::SingleSelection);
    SystemFormList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SystemFormList->setToolTip(u"คลิ๊กฟอร์มที่จะพิมพ์"_s);
    SystemFormList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The dialog filters the list's key presses, so Enter and F11 reach SystemFormListKeyDown
    // before the table handles them.
    SystemFormList->installEventFilter(this);
    PopupMenu->setObjectName(u"PopupMenu"_s);
    frf1->setObjectName(u"frf1"_s);
    PopupMenu->addAction(frf1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BDisplay, BPrint, BSetPrinter, BExit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LbTitle);
    layout->addWidget(SystemFormList);
    layout->addLayout(buttons);

    connect(BDisplay, &QPushButton::clicked, this, ui::guarded([this] { BDisplayClick(); }));
    connect(BPrint, &QPushButton::clicked, this, ui::guarded([this] { BPrintClick(); }));
    connect(BSetPrinter, &QPushButton::clicked, this, ui::guarded(this, &TFrDocPrintForm::BSetPrinterClick));
    connect(BExit, &QPushButton::clicked, this, ui::guarded(this, &TFrDocPrintForm::BExitClick));
    connect(SystemFormList, &QTableWidget::cellDoubleClicked, this,
            ui::guarded(this, &TFrDocPrintForm::SystemFormListDblClick));
    // The point arrives in viewport coordinates, hence the viewport's mapping to global ones.
    connect(SystemFormList, &QWidget::customContextMenuRequested, this, ui::guarded([this](const QPoint& at) {
                PopupMenu->popup(SystemFormList->viewport()->mapToGlobal(at));
            }));
    connect(frf1, &QAction::triggered, this, ui::guarded(this, &TFrDocPrintForm::frf1Click));
}

TFrDocPrintForm::~TFrDocPrintForm() = default;

int TFrDocPrintForm::Execute() {
    FormShow();
    // When FormShow found no forms, the dialog never appears and the result is Rejected, yet
    // FormClose still runs.
    const int result = CloseAtOnce ? int(QDialog::Rejected) : ui::execDialog(*this);
    FormClose();
    return result;
}

void TFrDocPrintForm::SetCaptions() {
    // The captions set at construction stay; only their hints are added.
    if (thaiUser()) {
        BDisplay->setToolTip(u"แสดงเอกสารบนจอภาพ"_s);
        BPrint->setToolTip(u"พิมพ์เอกสารทางเครื่องพิมพ์"_s);
        BSetPrinter->setToolTip(u"กำหนดเครื่องพิมพ์"_s);
        BExit->setToolTip(u"ยกเลิก หรือ ไม่ต้องการพิมพ์"_s);
        return;
    }
    const struct {
        QPushButton* button;
        QString caption, hint;
    } english[] = {{BDisplay, u"Preview"_s, u"Display Document To Screen"_s},
                   {BPrint, u"Print"_s, u"Print Document To Printer"_s},
                   {BSetPrinter, u"Set Printer"_s, u"Setup Printer"_s},
                   {BExit, u"Cancel"_s, u"Cancel or don't want to print"_s}};
    for (const auto& e : english) {
        e.button->setText(e.caption);
        e.button->setToolTip(e.hint);
    }
}

void TFrDocPrintForm::PlaceTopRight() {
    // Sized first, so frameGeometry holds the width used for placement.
    adjustSize();
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // Right-aligned: with area.right() 1919 and a frame 400 wide, x = 1919 - 400 + 1 = 1520,
        // so the frame ends on the last column.
        move(area.right() - frameGeometry().width() + 1, area.top());
    }
}

void TFrDocPrintForm::FormShow() {
    // Reset on each showing, since one dialog object may be executed more than once.
    FormCount = 0;
    Printed = false;
    CloseAtOnce = false;
    SetCaptions();
    setWindowTitle((thaiUser() ? u"พิมพ์เอกสาร"_s : u"Print Document"_s) + u' ' + kBuildLabel);
    PlaceTopRight();

    data::Database& db = *shell::DM->DMdata;
    if (!db.isOpen())
        db.open();
    upgradeSystemForm(db);
    forms_ = readSystemForms(db, PrintCode);
    // Emptied first, so no rows from an earlier showing remain when nothing is found.
    SystemFormList->setRowCount(0);
    if (forms_.isEmpty()) {
        CloseAtOnce = true;
        return;
    }
    FormCount = int(forms_.size());
    SystemFormList->setRowCount(FormCount);
    for (int i = 0; i < FormCount; ++i)
        SystemFormList->setItem(i, 0, new QTableWidgetItem(forms_[i].formDesc));
    // The first form is current from the start, so Print and Enter work without a click.
    SystemFormList->setCurrentCell(0, 0);
    SystemFormList->setFocus();
}

void TFrDocPrintForm::FormClose() {
    forms_.clear();
    data::Query& config = *shell::DM->QConfig;
    if (!config.isActive())
        config.open();
    // Only a value of exactly Y, after trimming, opens the voucher dialog; any other value, empty
    // included, returns here.
    if (config.field(u"AutoGenGL"_s).asString().trimmed() != QLatin1String("Y"))
        return;
    // Made once and reused on later closes; as a child of this dialog it is deleted with it.
    if (!glAuto_)
        glAuto_ = new TFrDocPrintFormGLAuto(this);
    // The voucher dialog works from its own fields, so the document and the library path are
    // copied over.
    glAuto_->PrintDocNo = PrintDocNo;
    glAuto_->PrintDocYear = PrintDocYear;
    glAuto_->PrintCode = PrintCode;
    glAuto_->LibraryPath = LibraryPath;
    glAuto_->Execute();
}

const SystemFormRow* TFrDocPrintForm::CurrentForm() const {
    const int row = SystemFormList->currentRow();
    // Null when nothing is selected (row -1) or the row lies outside forms_, as after FormClose
    // cleared it.
    return row >= 0 && row < forms_.size() ? &forms_[row] : nullptr;
}

void TFrDocPrintForm::BDisplayClick() {
    // RunForm is evaluated first, so every click runs it and a failed one never clears an earlier
    // success.
    Printed = RunForm(1) || Printed;
}

void TFrDocPrintForm::BPrintClick() {
    Printed = RunForm(2) || Printed;
}

bool TFrDocPrintForm::RunForm(int mode) {
    const SystemFormRow* form = CurrentForm();
    if (!form)
        return false;
    // Report-engine forms go to RunReportForm, which looks up the current row again itself.
    if (!isLibraryForm(form->frfName))
        return RunReportForm(mode);
    if (!QFileInfo::exists(reportFilePath(form->frfName))) {
        ui::showMessage(missingFormMessage(), this);
        return false;
    }
    const LibraryCall call =
        callPrintForm(LibraryPath, shell::DM->commandLineDatabase(), form->frfName,
                      shell::DMConfig->UserCode.trimmed(), PrintDocNo.trimmed(), mode == 2);
    if (!call.loaded) {
        ui::showError(missingLibraryMessage(LibraryPath, call.error), this);
        return false;
    }
    // The library shows its own messages; only its success is a print.
    return mode == 2 && call.status == kFormDone;
}

void TFrDocPrintForm::BSetPrinterClick() {
    // Edits the shared program printer, so the choice holds for later previews and prints.
    QPrintDialog setup(&programPrinter(), this);
    setup.setWindowTitle(thaiUser() ? u"กำหนดเครื่องพิมพ์"_s : u"Setup Printer"_s);
    ui::execDialog(setup);
}

void TFrDocPrintForm::BExitClick() {
    reject();
}

void TFrDocPrintForm::SystemFormListDblClick() {
    BPrintClick();
}

bool TFrDocPrintForm::SystemFormListKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        BPrintClick();
        return true;
    }
    if (key == Qt::Key_F11) {
        frf1Click();
        return true;
    }
    return false;
}

void TFrDocPrintForm::frf1Click() {
    if (const SystemFormRow* form = CurrentForm())
        ui::showMessage(form->frfName, this);
}

ReportSources TFrDocPrintForm::Sources() {
    return programSources(company_);
}

bool TFrDocPrintForm::RunReportForm(int mode) {
    const SystemFormRow* form = CurrentForm();
    if (!form)
        return false;
    // A copy, so the values used below do not depend on forms_ while the calls run.
    const SystemFormRow row = *form;
    const QString path = reportFilePath(row.frfName);
    if (!QFileInfo::exists(path)) {
        ui::showMessage(missingFormMessage(), this);
        return false;
    }
    try {
        // The procedure runs only when the row names one, and before the report is loaded and
        // prepared.
        if (!row.spName.trimmed().isEmpty())
            runFormProcedure(*shell::DM->DMdata, row.spName, PrintDocNo, PrintDocYear, row.docCode);
        report::Report r = loadReport(
            path, Sources(),
            {{u"DocNo"_s, PrintDocNo.trimmed()}, {u"UserCode"_s, shell::DMConfig->UserCode.trimmed()}});
        const bool printed = RunReport(r, mode, row.previewPrints());
        // After a printer print, closesAfterPrint decides from the form count and company code
        // whether the dialog closes at once.
        if (mode == 2 && printed && closesAfterPrint(FormCount, shell::DMConfig->CompanyCode))
            accept();
        return printed;
    } catch (const PrintError& e) {
        ui::showError(e.message(), this);
    } catch (const report::ReportError& e) {
        ui::showError(e.text(), this);
    }
    return false;
}

bool TFrDocPrintForm::RunReport(report::Report& r, int mode, bool previewPrints) {
    // Preparing runs every query and lays out every page before anything
    // is drawn: a fault stops here, with nothing printed or logged.
    report::PreparedReport pages = r.prepare();
    QPrinter& printer = programPrinter();
    if (mode == 1) {
        // Each preview or print is logged against the document number before it is shown or sent.
        shell::DM->AddUserLog(shell::DM->FuncPreview, 0, PrintDocNo);
        report::ReportPreview preview(std::move(pages), previewPrints, &printer, this);
        ui::execDialog(preview);
        // Showing alone is not a print; only printing from the preview counts.
        return preview.printed();
    }
    shell::DM->AddUserLog(shell::DM->FuncPrint, 0, PrintDocNo);
    // Each direct print sends all pages once, collated, whatever an earlier setup or preview left
    // on the printer.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    if (report::printReport(pages, printer))
        return true;
    // Names the printer, or the output file when the printer has no name.
    ui::showError(u"พิมพ์ไม่สำเร็จ: เครื่องพิมพ์ไม่รับงานพิมพ์ (%1)"_s.arg(
                      printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()),
                  this);
    return false;
}

void TFrDocPrintForm::keyPressEvent(QKeyEvent* event) {
    ui::guardEvent([&] {
        // Escape closes the dialog anywhere (QDialog); Enter does not press a
        // button of its own accord.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

bool TFrDocPrintForm::eventFilter(QObject* watched, QEvent* event) {
    return ui::guardFilter([&] {
        // Only key presses on the list go to SystemFormListKeyDown; keys it does not take pass on
        // to QDialog.
        if (watched == SystemFormList && event->type() == QEvent::KeyPress &&
            SystemFormListKeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
        return QDialog::eventFilter(watched, event);
    });
}

} // namespace zelt::printing
