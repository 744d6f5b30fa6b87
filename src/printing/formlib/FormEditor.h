#pragma once

#include "printing/CompanySession.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelt::printing {

// Why a report file's text does not read (file, object, line, column and
// the fault), or empty when it reads.
QString reportTextFault(const QString& text, const QString& fileName);

// The form editor of the print-form library ("แก้ไขรูปแบบเอกสาร"): the
// report file's text, checked (read as a report) on demand and before it
// is saved, and previewed for a document of the company.
class TFrDesignForm : public QDialog {
    Q_OBJECT
public:
    TFrDesignForm(const QString& database, const QString& frfName, QWidget* parent = nullptr);
    ~TFrDesignForm() override;

    QPlainTextEdit* MemoForm;
    QLabel* LbStatus;
    QPushButton* BCheck;
    QPushButton* BPreview;
    QPushButton* BSave;
    QPushButton* BExit;

    // The file was there to be read (a missing one is shown as a message).
    bool FileFound() const { return found_; }
    // The text as it stands reads as a report.
    bool IsValid() const;

    // Checks the text and shows the outcome; true when it reads.
    bool BCheckClick();
    // Asks for a document number and shows the form for that document.
    void BPreviewClick();
    // Writes the text back to the file, only when it reads.
    bool BSaveClick();

private:
    QString database_;
    QString path_;
    QString frfName_;
    bool found_ = false;
    std::unique_ptr<CompanySession> session_;
};

} // namespace zelt::printing
