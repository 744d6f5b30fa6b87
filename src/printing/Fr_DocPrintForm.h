#pragma once

#include "printing/DocumentReport.h"
#include "printing/PrintForms.h"

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::printing {

class TFrDocPrintFormGLAuto;

// The print dialog of every document form ("พิมพ์เอกสาร"): the report forms
// registered in SystemForm for a print code, shown or printed by the report
// engine or by the print-form library, and the printer setup. When the
// company posts to the ledger automatically, closing it opens the voucher
// dialog for the same document.
//
//   TFrDocPrintForm dialog(this);
//   dialog.PrintDocNo = no;  dialog.PrintDocYear = year;  dialog.PrintCode = "FRPO-P";
//   dialog.Execute();
//   if (dialog.Printed) ...
//
// It works on the program's company module (shell::DM) and configuration
// module (shell::DMConfig).
class TFrDocPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TFrDocPrintForm(QWidget* parent = nullptr);
    ~TFrDocPrintForm() override;

    // ---- inputs
    QString PrintDocNo; // as stored
    int PrintDocYear = 0;
    QString PrintCode;
    // ---- output: a form of the document was printed (on the printer, from
    // the preview, or by the print-form library with success)
    bool Printed = false;
    // The number of forms listed.
    int FormCount = 0;
    // The print-form library (printFormLibraryPath() unless set).
    QString LibraryPath;

    // ---- components
    QLabel* LbTitle;
    QTableWidget* SystemFormList;
    QMenu* PopupMenu;
    QAction* frf1;
    QPushButton* BDisplay;
    QPushButton* BPrint;
    QPushButton* BSetPrinter;
    QPushButton* BExit;

    // Shows the dialog modally, through the modal seam: FormShow, the modal
    // loop unless nothing is listed, then FormClose. The dialog's result.
    int Execute();

    // ---- handlers
    virtual void FormShow();
    virtual void FormClose();
    virtual void BDisplayClick();
    virtual void BPrintClick();
    void BSetPrinterClick();
    void BExitClick();
    void SystemFormListDblClick();
    // Enter prints the current form, F11 names its file; true when taken.
    bool SystemFormListKeyDown(int key);
    void frf1Click();
    // Shows (mode 1) or prints (mode 2) the current form, by the report
    // engine or the print-form library; true once it was printed.
    bool RunForm(int mode);
    // The same for a form of the report engine (mode 2, or from the preview).
    bool RunReportForm(int mode);

    // The listed forms and the current one (none when the list is empty).
    const QVector<SystemFormRow>& Forms() const { return forms_; }
    const SystemFormRow* CurrentForm() const;
    // The voucher dialog, once made.
    TFrDocPrintFormGLAuto* GLAutoForm() const { return glAuto_; }

protected:
    // The captions and hints for the user's language.
    void SetCaptions();
    void PlaceTopRight();
    // The connection, company row and functions every report gets.
    ReportSources Sources();
    // Prepares the report, logs it and shows it (mode 1) or prints it
    // (mode 2). Faults are shown; true once it was printed.
    bool RunReport(report::Report& report, int mode, bool previewPrints);

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool CloseAtOnce = false; // set by FormShow: nothing to list

private:
    QVector<SystemFormRow> forms_;
    std::unique_ptr<data::MemoryTable> company_;
    TFrDocPrintFormGLAuto* glAuto_ = nullptr;
};

} // namespace zelt::printing
