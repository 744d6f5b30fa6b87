// The print dialog on the demo company, driven through the modal seam: the
// forms of a print code, show and print, the print-form library, the
// voucher dialog after it, and Printed only after a real print.

#include "PrintFixture.h"

#include "platform/report/Preview.h"
#include "platform/ui/Modal.h"
#include "printing/Fr_DocPrintForm.h"
#include "printing/Fr_DocPrintFormGLAuto.h"
#include "printing/Printer.h"
#include "server/Ledger.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <functional>

using namespace zelt;
using namespace zelt::printing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture on the demo printing base: each test sends modal dialogs to a scripted handler and sends
// the program printer's output to a PDF in a fresh folder, so what was printed can be read back as
// text.
class DocPrintForm : public test::DemoPrinting {
protected:
    // The handler must be installed before any dialog runs, or Execute would show a real modal
    // dialog. The printer is switched to PDF output in a new temporary folder for each test.
    void SetUp() override {
        ui::setModalHandler(&modal);
        out = std::make_unique<QTemporaryDir>();
        QPrinter& printer = programPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out->filePath(u"printed.pdf"_s));
    }
    // Undoes what the tests change. The handler is removed. Every test form, all with codes
    // beginning "T-", is deleted. Automatic ledger posting is switched off, with ReopenConfig
    // after the update, as the voucher test does. Thai captions are restored, since the
    // English-captions test clears them.
    void TearDown() override {
        ui::setModalHandler(nullptr);
        db().execute(u"DELETE FROM SystemForm WHERE FormCode LIKE 'T-%'"_s);
        db().execute(u"UPDATE Config SET AutoGenGL = 'N'"_s);
        dm->ReopenConfig();
        config->ThaiLanguage = true;
    }
    // Registers one SystemForm row. DocCode is bound to the same code as FormCode, and a default
    // preview leaves ShowPrintPreview null.
    static void addForm(const QString& code, int order, const QString& file, const QString& spName = {},
                        const QVariant& preview = QVariant()) {
        db().execute(u"INSERT INTO SystemForm (FormOrderNo, FormCode, FormDesc, FrfName, SpName, DocCode, "
                     u"ShowPrintPreview) VALUES (:Order, :Code, :Desc, :File, :Sp, :Code, :Preview)"_s,
                     {{u"Order"_s, order},
                      {u"Code"_s, code},
                      {u"Desc"_s, u"form "_s + file},
                      {u"File"_s, file},
                      {u"Sp"_s, spName},
                      {u"Preview"_s, preview}});
    }
    // Counts UserLog rows for one function id and document number. Tests compare the count before
    // and after, because the demo data may already hold rows.
    static int logged(int function, const QString& docNo) {
        return db()
            .scalar(u"SELECT COUNT(*) FROM UserLog WHERE FunctionListId = :F AND Remark = :No"_s,
                    {{u"F"_s, function}, {u"No"_s, docNo}})
            .toInt();
    }
    // Text of the PDF the program printer last wrote to the test's folder.
    QString printedText() const { return test::pdfFileText(out->filePath(u"printed.pdf"_s)); }
    // Runs the dialog; the action is done on it while it is shown.
    int run(TFrDocPrintForm& dialog, const std::function<void(TFrDocPrintForm&)>& action) {
        // The handler is replaced on each run. The references it captures stay valid because
        // Execute returns before run does.
        modal.onDialog = [&](QDialog& d) {
            // Only the dialog under test gets the action. Any other dialog shown meanwhile, such
            // as a message or a preview, passes through with its current result.
            if (auto* form = qobject_cast<TFrDocPrintForm*>(&d); form == &dialog)
                action(*form);
            // Returning the dialog's own result lets an action that accepts it, as a print of a
            // one-form list does, end Execute with Accepted.
            return int(d.result());
        };
        return dialog.Execute();
    }

    // Records every dialog and message shown; dialogsShown, texts and lastText read it back, and
    // clear empties it.
    ui::ScriptedModal modal;
    // Recreated in each SetUp; holds printed.pdf.
    std::unique_ptr<QTemporaryDir> out;
};

} // namespace

TEST_F(DocPrintForm, ListsTheFormsOfThePrintCodeTrimmedOrClosesAtOnce) {
    TFrDocPrintForm dialog;
    dialog.PrintDocNo = foreignOrder(1);
    // The code is padded on both sides. The dialog must trim it, or no form would match and the
    // dialog would not be shown.
    dialog.PrintCode = u"  FRPO-P "_s;
    QStringList listed;
    run(dialog, [&](TFrDocPrintForm& d) {
        for (int i = 0; i < d.SystemFormList->rowCount(); ++i)
            listed << d.SystemFormList->item(i, 0)->text();
        // The first row starts current, so Enter or Print acts on the first form without a choice.
        EXPECT_EQ(d.SystemFormList->currentRow(), 0);
        EXPECT_TRUE(d.windowTitle().startsWith(u"พิมพ์เอกสาร"_s));
        EXPECT_TRUE(d.windowTitle().endsWith(u" MFG18.06.14"_s));
    });
    // The three forms the demo data registers for FRPO-P, in FormOrderNo order as listed below.
    EXPECT_EQ(dialog.FormCount, 3);
    EXPECT_EQ(listed, (QStringList{u"ใบสั่งซื้อต่างประเทศ (ภาษาไทย)"_s, u"Purchase Order (English)"_s,
                                   u"Purchase Order แสดงรหัสสินค้าของผู้ขาย (Part No.)"_s}));
    EXPECT_EQ(modal.dialogsShown(), 1);

    TFrDocPrintForm none;
    none.PrintCode = u"T-NONE"_s;
    // T-NONE has no rows, so Execute returns Rejected without showing anything. The count of shown
    // dialogs is still 1 from the first dialog, because modal was not cleared.
    EXPECT_EQ(none.Execute(), int(QDialog::Rejected));
    EXPECT_EQ(none.FormCount, 0);
    EXPECT_EQ(modal.dialogsShown(), 1) << "nothing to list: the dialog is not shown";
    EXPECT_FALSE(none.Printed);
}

TEST_F(DocPrintForm, EnglishCaptionsForAUserWhoseLanguageIsNotThai) {
    // Cleared before the dialog is constructed; TearDown sets it back.
    config->ThaiLanguage = false;
    TFrDocPrintForm dialog;
    dialog.PrintCode = u"FRPO-P"_s;
    run(dialog, [](TFrDocPrintForm& d) {
        EXPECT_EQ(d.windowTitle(), u"Print Document MFG18.06.14"_s);
        EXPECT_EQ(d.BDisplay->text(), u"Preview"_s);
        EXPECT_EQ(d.BPrint->text(), u"Print"_s);
        EXPECT_EQ(d.BSetPrinter->toolTip(), u"Setup Printer"_s);
        EXPECT_EQ(d.BExit->text(), u"Cancel"_s);
    });
}

// Printing a form prints the document on the run's printer, logs it, marks
// it printed and closes a dialog of one form; with more forms it stays.
TEST_F(DocPrintForm, PrintsTheDocumentOnTheRunsPrinter) {
    const QString no = scalar(u"SELECT PoNo FROM PoHd WHERE PoType = 'P'"_s);
    // With one form (demo code PO-P) a print should close the dialog. With two T-TWO rows on the
    // same file it should stay open.
    for (const int forms : {1, 2}) {
        SCOPED_TRACE(forms);
        // Removed so that the second pass cannot pass on the first pass's PDF.
        QFile::remove(out->filePath(u"printed.pdf"_s));
        TFrDocPrintForm dialog;
        dialog.PrintDocNo = no;
        dialog.PrintCode = forms == 1 ? u"PO-P"_s : u"T-TWO"_s;
        if (forms == 2) {
            addForm(u"T-TWO"_s, 1, u"PO.zrp"_s);
            addForm(u"T-TWO"_s, 2, u"PO.zrp"_s);
        }
        const int before = logged(dm->FuncPrint, no);
        bool closed = false;
        run(dialog, [&](TFrDocPrintForm& d) {
            // Enter on the list prints the current form; the call returns true when it handled the
            // key.
            EXPECT_TRUE(d.SystemFormListKeyDown(Qt::Key_Return));
            // Read inside the action, while the dialog is still shown. Accepted here means the
            // print closed it.
            closed = d.result() == QDialog::Accepted;
        });
        EXPECT_TRUE(dialog.Printed);
        EXPECT_EQ(closed, forms == 1);
        EXPECT_EQ(logged(dm->FuncPrint, no), before + 1);
        EXPECT_TRUE(printedText().contains(no));
    }
}

// Nothing printed is nothing marked: a missing file, a file that does not
// run, a procedure that is not the server's, a printer that fails.
TEST_F(DocPrintForm, MarksPrintedOnlyAfterARealPrint) {
    // The expression ends in a dangling "+", so the report loads but fails when run. The message
    // must then name the object 'Bad'.
    QTemporaryDir files;
    const QString broken = files.filePath(u"Broken.zrp"_s);
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<report version="1"><band kind="summary" height="6">
               <text name="Bad" width="50" height="6">[QCompany.NameThai +]</text></band></report>)");
    f.close();
    // Each form fails in its own way. T-LIBMISS is a missing .fr3 file and must give the same
    // message as T-MISS, not one about the library.
    addForm(u"T-MISS"_s, 1, u"NoSuchForm.zrp"_s);
    addForm(u"T-LIBMISS"_s, 1, u"NoSuchForm.fr3"_s);
    addForm(u"T-BROKEN"_s, 1, broken);
    // A procedure name the server does not have; the message must quote it.
    addForm(u"T-SP"_s, 1, u"PO.zrp"_s, u"DropAllTables"_s);
    addForm(u"T-PRINTER"_s, 1, u"PO.zrp"_s);
    const struct {
        const char* code;
        QString message;
    } cases[] = {
        {"T-MISS", u"ยังไม่ได้กำหนดรูปแบบเอกสาร เพื่อพิมพ์"_s},
        {"T-LIBMISS", u"ยังไม่ได้กำหนดรูปแบบเอกสาร เพื่อพิมพ์"_s},
        {"T-BROKEN", u"object 'Bad'"_s},
        {"T-SP", u"\"DropAllTables\""_s},
        {"T-PRINTER", u"พิมพ์ไม่สำเร็จ"_s},
    };
    const QString no = scalar(u"SELECT PoNo FROM PoHd WHERE PoType = 'P'"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // T-PRINTER is the last case, so this redirect to a folder that does not exist touches no
        // other case, and SetUp resets it for the next test.
        if (QString::fromLatin1(c.code) == u"T-PRINTER"_s)
            programPrinter().setOutputFileName(files.filePath(u"no/such/folder/x.pdf"_s));
        // Cleared so that lastText belongs to this case only.
        modal.clear();
        TFrDocPrintForm dialog;
        dialog.PrintDocNo = no;
        dialog.PrintCode = QString::fromLatin1(c.code);
        // A path to a file that does not exist, so any case that reached the library would fail
        // with that path in its message.
        dialog.LibraryPath = files.filePath(u"never-called.so"_s);
        const int before = logged(dm->FuncPrint, no);
        run(dialog, [](TFrDocPrintForm& d) { d.BPrintClick(); });
        EXPECT_FALSE(dialog.Printed);
        EXPECT_TRUE(modal.lastText().contains(c.message)) << modal.lastText().toStdString();
        // The log count is checked for every case but T-PRINTER.
        if (QString::fromLatin1(c.code) != u"T-PRINTER"_s) {
            EXPECT_EQ(logged(dm->FuncPrint, no), before);
        }
    }
}

// The preview of a form prints only when the form allows it; the script of
// the dialog makes an empty setting "N".
TEST_F(DocPrintForm, PreviewPrintsOnlyWhereTheFormAllowsIt) {
    const QString no = scalar(u"SELECT PoNo FROM PoHd WHERE PoType = 'P'"_s);
    // The first form's setting is blank and the second's is "Y".
    addForm(u"T-VIEW"_s, 1, u"PO.zrp"_s, {}, u" "_s);
    addForm(u"T-VIEW"_s, 2, u"PO.zrp"_s, {}, u"Y"_s);
    QList<bool> printButton;
    // Set directly rather than through run, because it must act both on the print dialog and on
    // each preview the dialog opens from within this call.
    modal.onDialog = [&](QDialog& d) {
        if (auto* form = qobject_cast<TFrDocPrintForm*>(&d)) {
            // Each row is made current and previewed in turn, so two previews open while the print
            // dialog is shown.
            for (int row : {0, 1}) {
                form->SystemFormList->setCurrentCell(row, 0);
                form->BDisplayClick();
            }
        } else if (auto* preview = qobject_cast<report::ReportPreview*>(&d)) {
            // Whether the preview's print button is visible, recorded in row order.
            printButton << !preview->findChild<QToolButton*>(u"BPrint"_s)->isHidden();
        }
        // Rejected closes each preview and then the print dialog, with nothing printed.
        return int(QDialog::Rejected);
    };
    const int before = logged(dm->FuncPreview, no);
    TFrDocPrintForm dialog;
    dialog.PrintDocNo = no;
    dialog.PrintCode = u"T-VIEW"_s;
    dialog.Execute();
    EXPECT_EQ(printButton, (QList<bool>{false, true}));
    EXPECT_EQ(logged(dm->FuncPreview, no), before + 2);
    EXPECT_FALSE(dialog.Printed);
    // After the dialog has run, the blank setting is stored as "N".
    EXPECT_EQ(
        scalar(u"SELECT ShowPrintPreview FROM SystemForm WHERE FormCode = 'T-VIEW' AND FormOrderNo = 1"_s),
        u"N"_s);
}

// A registered procedure prepares the report's data first; F11 names the
// form's file.
TEST_F(DocPrintForm, RunsTheFormsProcedureAndNamesItsFile) {
    const QString no = foreignOrder(2);
    TFrDocPrintForm dialog;
    dialog.PrintDocNo = no;
    dialog.PrintDocYear = 2026;
    dialog.PrintCode = u"FRPO-P"_s;
    run(dialog, [](TFrDocPrintForm& d) {
        // F11 shows a message with the form's file name, which becomes the first recorded text.
        EXPECT_TRUE(d.SystemFormListKeyDown(Qt::Key_F11));
        d.BPrintClick();
    });
    EXPECT_EQ(modal.texts().value(0), u"FRPO_P.zrp"_s);
    EXPECT_TRUE(dialog.Printed);
    // One PrintData row for this number, year and code shows that the procedure ran with the
    // dialog's values before the print.
    EXPECT_EQ(
        scalar(
            u"SELECT COUNT(*) FROM PrintData WHERE DocNo = :No AND DocYear = 2026 AND DocCode = 'FRPO-P'"_s,
            {{u"No"_s, no}}),
        u"1"_s);
}

// A form of the print-form library is handed to the library with the
// program's arguments; only its success counts as printed. A library that
// is not there is said so.
TEST_F(DocPrintForm, LibraryFormsGoToThePrintFormLibrary) {
    QTemporaryDir files;
    const QString log = files.filePath(u"calls.txt"_s);
    // Read by the library at ZELT_FAKE_PRINTFORMS, which appends one line per call with its
    // arguments.
    qputenv("ZELT_FAKE_PRINTFORM_LOG", log.toLocal8Bit());
    // The trailing space is passed on unchanged ("%1 |" below); the default is restored after the
    // loop.
    dm->setCommandLineDatabase(companyScratch->name() + u" "_s);
    const QString no = foreignOrder(1);
    const struct {
        int status;
        bool print;
        bool printed;
    } cases[] = {{0, true, true}, {1, true, false}, {6, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        qputenv("ZELT_FAKE_PRINTFORM_STATUS", QByteArray::number(c.status));
        // Removed so that the log holds only this call's line.
        QFile::remove(log);
        TFrDocPrintForm dialog;
        dialog.LibraryPath = QStringLiteral(ZELT_FAKE_PRINTFORMS);
        // Padded number; the expected log line shows it trimmed.
        dialog.PrintDocNo = no + u"  "_s;
        dialog.PrintCode = u"FRPO-P"_s;
        run(dialog, [&](TFrDocPrintForm& d) {
            // Row 2, the third form, whose file FRPO_P_PART.fr3 is handed to the library.
            d.SystemFormList->setCurrentCell(2, 0);
            c.print ? d.BPrintClick() : d.BDisplayClick();
        });
        EXPECT_EQ(dialog.Printed, c.printed);
        QFile calls(log);
        ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
        // Expected fields: database as set, form file, trimmed user code, trimmed document number,
        // print flag, and option 1.
        EXPECT_EQ(
            QString::fromUtf8(calls.readAll()).trimmed(),
            u"%1 |FRPO_P_PART.fr3|%2|%3|%4|1"_s.arg(companyScratch->name(), config->UserCode.trimmed(), no)
                .arg(c.print ? 1 : 0));
    }
    dm->setCommandLineDatabase(companyScratch->name());

    modal.clear();
    TFrDocPrintForm missing;
    // The message must name the library path that could not be loaded.
    missing.LibraryPath = files.filePath(u"libnothere.so"_s);
    missing.PrintDocNo = no;
    missing.PrintCode = u"FRPO-P"_s;
    run(missing, [](TFrDocPrintForm& d) {
        d.SystemFormList->setCurrentCell(2, 0);
        d.BPrintClick();
    });
    EXPECT_FALSE(missing.Printed);
    EXPECT_TRUE(modal.lastText().contains(u"libnothere.so"_s)) << modal.lastText().toStdString();
}

// In a company that posts to the ledger automatically the voucher dialog
// follows, also when nothing was listed; it prints the voucher group's form.
TEST_F(DocPrintForm, VoucherDialogFollowsWhenTheCompanyPostsAutomatically) {
    // The four ledger accounts are set in Config before the voucher is generated.
    db().execute(u"UPDATE Config SET GLAccPurchase = '5110-01', GLAccInputVat = '1160-01', "
                 u"GLAccPayable = '2110-01', GLAccCash = '1010-01'"_s);
    const QString no = scalar(u"SELECT MIN(MrNo) FROM MrHd"_s);
    // One voucher is generated up front for the first MR document, so the voucher dialog that
    // follows has one to print.
    server::generateVoucher(db(), server::VoucherSource::CreditReceipt,
                            db().scalar(u"SELECT ID FROM MrHd WHERE MrNo = :No"_s, {{u"No"_s, no}}).toInt(),
                            1);
    // AutoGenGL is tried off and then on, with ReopenConfig after each update.
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        db().execute(u"UPDATE Config SET AutoGenGL = :Flag"_s, {{u"Flag"_s, automatic ? u"Y"_s : u"N"_s}});
        dm->ReopenConfig();
        // MR-S has forms to list. T-NONE has none, yet with automatic posting the voucher dialog
        // must still follow.
        for (const QString& code : {u"MR-S"_s, u"T-NONE"_s}) {
            QStringList shown;
            QString groupAfterPrint;
            bool voucherPrinted = false;
            modal.onDialog = [&](QDialog& d) {
                // Object names of the dialogs, in the order shown.
                shown << d.objectName();
                if (auto* gl = qobject_cast<TFrDocPrintFormGLAuto*>(&d)) {
                    EXPECT_TRUE(gl->SystemFormList->isHidden());
                    EXPECT_EQ(gl->LbTitle->text(), u"พิมพ์ใบบันทึกรายการบัญชี"_s);
                    // The voucher's group code, read after the print, shows which group's form was
                    // used.
                    gl->BPrintClick();
                    groupAfterPrint = gl->PrintCode;
                    voucherPrinted = gl->Printed;
                }
                // Rejected closes the MR-S dialog without printing, so any printed text comes from
                // the voucher alone.
                return int(QDialog::Rejected);
            };
            TFrDocPrintForm dialog;
            dialog.PrintDocNo = no;
            dialog.PrintDocYear = 2026;
            dialog.PrintCode = code;
            dialog.Execute();
            QStringList expected;
            if (code == u"MR-S"_s)
                expected << u"FrDocPrintForm"_s;
            if (automatic)
                expected << u"FrDocPrintFormGLAuto"_s;
            EXPECT_EQ(shown, expected) << code.toStdString();
            if (automatic && code == u"MR-S"_s) {
                EXPECT_EQ(groupAfterPrint, u"A-PURC"_s);
                EXPECT_TRUE(voucherPrinted);
                const QString text = printedText();
                // The voucher PDF must hold the journal title and the document number.
                EXPECT_TRUE(text.contains(u"สมุดรายวันซื้อ"_s) && text.contains(no)) << text.toStdString();
            }
        }
    }
}
