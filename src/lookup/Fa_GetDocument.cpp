/*
 * Implements four frames of a document header (date, number, remark and tax code), each putting
 * its own edit into the code-frame layout and binding it to a data-set field. Their work happens
 * as the focus leaves. The date is checked against the run year. The number goes to the form's
 * handler, and the loaded document is checked. The tax rate is copied into the data set.
 */
#include "lookup/Fa_GetDocument.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"
#include "platform/ui/DbChoice.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/Modal.h"
#include "shell/U_DM.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace zelt::lookup {

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// A field counts as set only when the data set has it and its text, trimmed, is exactly "Y"; a
// missing field, "N" or a lower-case "y" all count as unset.
bool flagIsY(data::DataSet& ds, const char* field) {
    const QString name = QString::fromLatin1(field);
    return ds.hasField(name) && ds.field(name).asString().trimmed() == QStringLiteral("Y");
}

} // namespace

// -------------------------------------------------------------------- date

TFaGetDate::TFaGetDate(QWidget* parent)
    : TFaCodeFrame(parent)
    , DocDate(new ui::DbDateEdit(this)) {
    setObjectName(QStringLiteral("FaGetDate"));
    DocDate->setObjectName(QStringLiteral("DocDate"));
    setCaption(english() ? QStringLiteral("Date") : s("วันที่"));
    setCodeEdit(DocDate, false);
    setEditWidth(12);
    // The button is hidden, yet F5 still calls BtSearchClick; with no OnSearch, the default
    // openSearch answers nothing.
    BtSearch->hide();
}

void TFaGetDate::bind(data::DataSet* ds, const QString& fieldName) {
    DocDate->bind(ds, fieldName);
}

void TFaGetDate::FrameExit() {
    // Skipped without the data module, or when the edit may not be changed, so a read-only
    // document keeps its date.
    if (!shell::DM || !DocDate->canModify())
        return;
    const QDate date = DocDate->date();
    // An empty, invalid date passes; only a filled date outside the run year is replaced.
    if (!date.isValid() || shell::DM->IsDateInRunYear(date))
        return;
    ui::showMessage(s("วันที่ ไม่ถูกต้อง !!"), this);
    // Replaced by the server's date, not the workstation's.
    DocDate->setDate(shell::DM->GetServerTime().date());
    QPointer<ui::DbDateEdit> edit(DocDate);
    QTimer::singleShot(0, this, [edit] {
        if (edit)
            edit->setFocus(Qt::OtherFocusReason);
    });
}

// --------------------------------------------------------- document number

TFaGetDocNo::TFaGetDocNo(QWidget* parent)
    : TFaCodeFrame(parent)
    , DocNo(new ui::DbEdit(this)) {
    setObjectName(QStringLiteral("FaGetDocNo"));
    DocNo->setObjectName(QStringLiteral("DocNo"));
    DocNo->setUpperCase(true);
    setCaption(english() ? QStringLiteral("Doc No.") : s("เลขที่"));
    setCodeEdit(DocNo, false);
    setEditWidth(16);
    BtSearch->setToolTip(s("ค้นหาเลขที่เอกสาร"));
}

void TFaGetDocNo::bind(data::DataSet* ds, const QString& fieldName) {
    DocNo->bind(ds, fieldName);
}

void TFaGetDocNo::putCode(const QString& code) {
    DocNo->enterText(code);
}

bool TFaGetDocNo::CheckLoadedDocument() {
    // Reset first, so an empty or unopened data set leaves the document editable.
    DocumentEditable = true;
    data::DataSet* ds = DocNo->dataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return true;
    // All three checks run, so a document that is both cancelled and imported shows two messages.
    if (flagIsY(*ds, "DelFlag")) {
        ui::showMessage(english() ? QStringLiteral("Document Was Deleted") : s("เอกสารถูกยกเลิกแล้ว"), this);
        DocumentEditable = false;
    }
    if (flagIsY(*ds, "Posted")) {
        ui::showMessage(s("เอกสารถูกปิดบัญชีแล้ว"), this);
        DocumentEditable = false;
    }
    if (flagIsY(*ds, "Imported")) {
        ui::showMessage(s("เอกสารถูกถ่ายโอนมาจากระบบอื่น"), this);
        DocumentEditable = false;
    }
    return DocumentEditable;
}

void TFaGetDocNo::FrameExit() {
    if (DocNoExit) {
        // The edit is committed before the form's handler receives the number.
        DocNo->commit();
        DocNoExit(DocNo->text().trimmed());
    }
    // Checked after DocNoExit, so the flags are those of the document that handler just loaded.
    if (CheckLoadedDocument())
        return;
    data::DataSet* ds = DocNo->dataSet();
    // ds is not null here, because CheckLoadedDocument answers false only for an open, non-empty
    // data set.
    if (flagIsY(*ds, "Posted"))
        return; // shown as stored, to be read only
    // A cancelled or imported document is put away: the form starts again
    // with an empty number, and the focus stays on the number.
    setEnabled(true);
    DocNo->setEnabled(true);
    DocNo->setText(QString());
    if (DocNoExit)
        DocNoExit(QString());
    // Run again on what the handler loaded, which resets DocumentEditable for the fresh document.
    CheckLoadedDocument();
    QPointer<ui::DbEdit> edit(DocNo);
    QTimer::singleShot(0, this, [edit] {
        if (edit)
            edit->setFocus(Qt::OtherFocusReason);
    });
}

// ------------------------------------------------------------------ remark

TFaGetRemark::TFaGetRemark(QWidget* parent)
    : TFaCodeFrame(parent)
    , Remark(new ui::DbEdit(this)) {
    setObjectName(QStringLiteral("FaGetRemark"));
    Remark->setObjectName(QStringLiteral("Remark"));
    Remark->setMaxLength(255);
    setCaption(english() ? QStringLiteral("Remark") : s("หมายเหตุ"));
    setCodeEdit(Remark, false);
    setEditWidth(0);
}

void TFaGetRemark::bind(data::DataSet* ds, const QString& fieldName) {
    Remark->bind(ds, fieldName);
}

void TFaGetRemark::putCode(const QString& code) {
    // Cut to the same 255 characters as the edit's maximum length.
    Remark->enterText(code.left(255));
}

// ---------------------------------------------------------------- tax code

TFaGetTaxCode::TFaGetTaxCode(QWidget* parent)
    : TFaCodeFrame(parent)
    , ListTaxCode(new ui::DbLookupCombo(this)) {
    setObjectName(QStringLiteral("FaGetTaxCode"));
    ListTaxCode->setObjectName(QStringLiteral("ListTaxCode"));
    ListTaxCode->setToolTip(s("เลือกอัตราภาษี"));
    ListTaxCode->setDropDownCount(8);
    setCaption(english() ? QStringLiteral("Tax") : s("อัตราภาษี"));
    setCodeEdit(ListTaxCode, false);
    BtSearch->hide();
    if (shell::DM)
        ListTaxCode->setListSource(shell::DM->QTax, QStringLiteral("Id"), QStringLiteral("Code;Rate"));
}

void TFaGetTaxCode::bind(data::DataSet* ds, const QString& fieldName) {
    ListTaxCode->bind(ds, fieldName);
}

void TFaGetTaxCode::FrameExit() {
    data::DataSet* ds = ListTaxCode->dataSet();
    // An empty RateField means the form wants no rate copied. A closed or empty data set, or a
    // combo that may not change it, also skips the copy.
    if (RateField.isEmpty() || !ds || !ds->isActive() || ds->isEmpty() || !ListTaxCode->canModify())
        return;
    const QVariant rate = ListTaxCode->listValue(QStringLiteral("Rate"));
    // A null rate, as when no tax is chosen, leaves the stored rate as it is.
    if (rate.isNull())
        return;
    // The data set is put into edit before the write.
    ds->edit();
    ds->field(RateField).setValue(rate);
}

} // namespace zelt::lookup
