/*
 * Lets a user edit a report file's text in a dialog, then check, preview or save it. The
 * constructor reads the file at the path reportFilePath gives and checks it at once. BPreviewClick
 * and BSaveClick both check first and stop with the fault shown. The company session for the
 * preview opens at the first preview and is kept in session_ for later ones.
 */
#include "printing/formlib/FormEditor.h"

#include "platform/report/Preview.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportError.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "printing/PrintFormLibrary.h"
#include "printing/PrintForms.h"
#include "printing/formlib/FormRun.h"
#include "shell/Dm_Config.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace zelt::printing {

using namespace Qt::Literals::StringLiterals;

// Only whether the text parses matters; the parsed report is thrown away.
QString reportTextFault(const QString& text, const QString& fileName) {
    try {
        report::parseReport(text.toUtf8(), fileName);
        return {};
    } catch (const report::ReportError& e) {
        return e.text();
    }
}

TFrDesignForm::TFrDesignForm(const QString& database, const QString& frfName, QWidget* parent)
    : QDialog(parent)
    , MemoForm(new QPlainTextEdit(this))
    , LbStatus(new QLabel(this))
    , BCheck(new QPushButton(u"ตรวจสอบ"_s, this))
    , BPreview(new QPushButton(u"แสดงตัวอย่าง"_s, this))
    , BSave(new QPushButton(u"บันทึก"_s, this))
    , BExit(new QPushButton(u"ปิด"_s, this))
    , database_(database)
    , path_(reportFilePath(frfName))
    , frfName_(frfName) {
    setObjectName(u"FrDesignForm"_s);
    setWindowTitle(u"แก้ไขรูปแบบเอกสาร - %1"_s.arg(frfName.trimmed()));
    MemoForm->setObjectName(u"MemoForm"_s);
    MemoForm->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoForm->setLineWrapMode(QPlainTextEdit::NoWrap);
    LbStatus->setObjectName(u"LbStatus"_s);
    LbStatus->setWordWrap(true);
    LbStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const struct {
        QPushButton* button;
        const char* name;
    } buttons[] = {{BCheck, "BCheck"}, {BPreview, "BPreview"}, {BSave, "BSave"}, {BExit, "BExit"}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        b.button->setObjectName(QString::fromLatin1(b.name));
        // With autoDefault off no button becomes the default, so Enter does not press one.
        b.button->setAutoDefault(false);
        row->addWidget(b.button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoForm);
    layout->addWidget(LbStatus);
    layout->addLayout(row);
    resize(1000, 800);

    connect(BCheck, &QPushButton::clicked, this, ui::guarded([this] { BCheckClick(); }));
    connect(BPreview, &QPushButton::clicked, this, ui::guarded(this, &TFrDesignForm::BPreviewClick));
    connect(BSave, &QPushButton::clicked, this, ui::guarded([this] { BSaveClick(); }));
    connect(BExit, &QPushButton::clicked, this, ui::guarded(this, &QDialog::reject));

    QFile file(path_);
    // When the file cannot be read the editor stays empty and no check runs, so IsValid stays
    // false.
    found_ = file.open(QIODevice::ReadOnly);
    if (!found_) {
        ui::showMessage(missingFormMessage());
        return;
    }
    MemoForm->setPlainText(QString::fromUtf8(file.readAll()));
    // The status line shows the outcome of checking the file as it was read.
    BCheckClick();
}

TFrDesignForm::~TFrDesignForm() = default;

bool TFrDesignForm::IsValid() const {
    // Parses the editor's current text again at each call.
    return found_ && reportTextFault(MemoForm->toPlainText(), path_).isEmpty();
}

bool TFrDesignForm::BCheckClick() {
    const QString fault = reportTextFault(MemoForm->toPlainText(), path_);
    LbStatus->setText(fault.isEmpty() ? u"รูปแบบเอกสารถูกต้อง"_s : fault);
    // Dark green when the text reads, dark red with the fault when it does not.
    LbStatus->setStyleSheet(fault.isEmpty() ? u"color: darkgreen"_s : u"color: darkred"_s);
    return fault.isEmpty();
}

void TFrDesignForm::BPreviewClick() {
    if (!BCheckClick()) {
        ui::showError(LbStatus->text(), this);
        return;
    }
    const std::optional<QString> docNo = ui::inputBox(u"แสดงตัวอย่าง"_s, u"เลขที่เอกสาร"_s, {}, this);
    // Cancelling the prompt returns before any company is opened.
    if (!docNo)
        return;
    int status = kFormDone;
    if (!session_)
        session_ = openCompany(database_, status);
    // When the company cannot be opened the preview ends here, and the next click tries again.
    if (!session_)
        return;
    // The preview shows the text as it stands in the editor, saved or not.
    report::Report r(report::parseReport(MemoForm->toPlainText().toUtf8(), path_));
    giveSources(r, session_->sources(),
                {{u"DocNo"_s, docNo->trimmed()}, {u"UserCode"_s, session_->config().UserCode}});
    try {
        // A printer of its own for each preview, not the program's printer.
        QPrinter printer(QPrinter::HighResolution);
        report::ReportPreview preview(r.prepare(), true, &printer, this);
        ui::execDialog(preview);
    } catch (const report::ReportError& e) {
        ui::showError(e.text(), this);
    }
}

bool TFrDesignForm::BSaveClick() {
    if (!BCheckClick()) {
        ui::showError(LbStatus->text(), this);
        return false;
    }
    // The file is replaced only on commit, so a failed write leaves the old file whole.
    QSaveFile file(path_);
    const QByteArray bytes = MemoForm->toPlainText().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ui::showError(u"บันทึกไฟล์ %1 ไม่ได้: %2"_s.arg(path_, file.errorString()), this);
        return false;
    }
    return true;
}

} // namespace zelt::printing
