#pragma once

#include "lookup/Fa_CodeFrame.h"

namespace zelt::ui {
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
} // namespace zelt::ui

namespace zelt::lookup {

// The document date. Leaving it with a date beyond the year after the run
// year tells the user, puts the server's date in its place and keeps the
// focus there.
class TFaGetDate : public TFaCodeFrame {
    Q_OBJECT
public:
    explicit TFaGetDate(QWidget* parent = nullptr);
    ui::DbDateEdit* DocDate;
    void bind(data::DataSet* ds, const QString& fieldName) override;

protected:
    void putCode(const QString&) override {}
    void FrameExit() override;
};

// The document number of a form's header. The form opens its own document
// search (OnSearch) and loads or starts the document for the number typed
// (DocNoExit, run when the focus leaves the frame). The loaded document is
// then checked: a cancelled, posted or imported one is told to the user and
// is not editable; a cancelled or imported one that is not posted is put
// away again and the form starts afresh with an empty number.
class TFaGetDocNo : public TFaCodeFrame {
    Q_OBJECT
public:
    explicit TFaGetDocNo(QWidget* parent = nullptr);
    ui::DbEdit* DocNo;
    void bind(data::DataSet* ds, const QString& fieldName) override;

    // The form's handler of the number: loads the stored document of that
    // number or starts a new one.
    std::function<void(const QString& number)> DocNoExit;
    // False while the loaded document may not be changed; the forms refuse
    // to save, delete, copy or approve it.
    bool DocumentEditable = true;
    // The checks of the loaded document; answers whether it may be changed.
    bool CheckLoadedDocument();

protected:
    void putCode(const QString& code) override;
    void FrameExit() override;
};

// A remark, with the remark texts of a Misc group offered by the search:
// the chosen text replaces the remark.
class TFaGetRemark : public TFaCodeFrame {
    Q_OBJECT
public:
    explicit TFaGetRemark(QWidget* parent = nullptr);
    ui::DbEdit* Remark;
    QString RemarkGroup; // "REM_PURC"
    void bind(data::DataSet* ds, const QString& fieldName) override;

protected:
    std::optional<QString> openSearch() override;
    void putCode(const QString& code) override;
};

// The tax code of a document, chosen from the company's tax codes. Leaving
// it writes the chosen tax's rate into RateField of the bound data set.
class TFaGetTaxCode : public TFaCodeFrame {
    Q_OBJECT
public:
    explicit TFaGetTaxCode(QWidget* parent = nullptr);
    ui::DbLookupCombo* ListTaxCode;
    QString RateField;
    void bind(data::DataSet* ds, const QString& fieldName) override;

protected:
    void putCode(const QString&) override {}
    void FrameExit() override;
};

} // namespace zelt::lookup
