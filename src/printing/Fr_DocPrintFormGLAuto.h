#pragma once

#include "printing/Fr_DocPrintForm.h"

namespace zelt::printing {

// The accounting voucher of a document ("พิมพ์ใบบันทึกรายการบัญชี"), opened
// when the print dialog closes in a company that posts to the ledger
// automatically. Its one form is the file "Form_GLAuto.frf"; the report
// reads the voucher of the document by its number, its year and the
// voucher group of its print code.
class TFrDocPrintFormGLAuto : public TFrDocPrintForm {
    Q_OBJECT
public:
    explicit TFrDocPrintFormGLAuto(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose() override;
    void BDisplayClick() override;
    void BPrintClick() override;
    // Shows (mode 1) or prints (mode 2) the voucher; true once printed.
    bool RunGLForm(int mode);
};

} // namespace zelt::printing
