#pragma once

#include "platform/report/Prepared.h"

#include <QDialog>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace zelt::report {

class PageView;

// Prints every page of a prepared report on the printer as it is set up
// (a page range chosen in the print dialog is kept). False when the printer
// could not take the job (no printer, a file that cannot be written).
bool printReport(const PreparedReport& report, QPrinter& printer);

// The system's print dialog for that printer (through the modal seam), then
// printing. False when the user cancelled or the printer failed: nothing
// was printed.
bool printWithDialog(const PreparedReport& report, QPrinter& printer, QWidget* parent = nullptr);

// The preview window: the pages as they print, zoom, paging, and a print
// button only when printing from the preview is allowed. The printer is the
// caller's, so that the one chosen stays for the run.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(PreparedReport report, bool allowPrint, QPrinter* printer, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int page() const { return page_; } // 0-based
    void setPage(int page);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    const PreparedReport& report() const { return report_; }
    // True once the report was printed from this window.
    bool printed() const { return printed_; }

    void BPrintClick();
    // The page setup of the printer (paper, orientation, margins), kept
    // with the printer for the run.
    void BPageSetupClick();

private:
    void showState();

    PreparedReport report_;
    QPrinter* printer_;
    int page_ = 0;
    double zoom_ = 1.0;
    bool printed_ = false;
    PageView* view_;
    QScrollArea* scroll_;
    QSpinBox* pageBox_;
    QLabel* pageCount_;
    QLabel* zoomLabel_;
    QToolButton* print_;
    QToolButton* setup_;
};

} // namespace zelt::report
