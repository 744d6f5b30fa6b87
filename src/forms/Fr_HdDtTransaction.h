#pragma once

#include "forms/Fr_FormFrame.h"

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace zelt::data {
class DataSet;
class Query;
class UpdateSql;
} // namespace zelt::data

namespace zelt::ui {
class DocGrid;
} // namespace zelt::ui

namespace zelt::lookup {
class TFaGetDate;
class TFaGetDocNo;
} // namespace zelt::lookup

namespace zelt::forms {

// The base of the import windows: the toolbar of TFrForm with New, Delete,
// Save and Exit only, and a ready document layout: the header panel with the
// number and date frames, a page with the line grid, and the footer with its
// discount, detail and total boxes. The header and line data sets keep their
// changes (cached updates) until the derived form saves them through their
// update objects in one transaction; the derived form writes their
// statements. It follows the contract written in Fr_Form.h; in addition its
// FormShow opens QHd and QDt before calling the inherited one, and its
// new-document handler fills the header of the empty document.
class TFrHdDtTransaction : public TFrFormFrame {
    Q_OBJECT
public:
    explicit TFrHdDtTransaction(QWidget* parent = nullptr);
    ~TFrHdDtTransaction() override;

    // ---- components
    QFrame* PnHeader;
    lookup::TFaGetDocNo* FaGetDocNo; // bound to DHd
    lookup::TFaGetDate* FaGetDate1;  // bound to DHd
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    ui::DocGrid* DgDt; // bound to DDt
    QFrame* PnFooter;
    QGroupBox* GbDiscount;
    QGroupBox* GbDetail;
    QGroupBox* GbTotal;
    QPushButton* BtDeleteLine;

    data::Query* QHd;
    data::DataSet* DHd; // the header as the controls see it
    data::UpdateSql* UHd;
    data::Query* QDt;
    data::DataSet* DDt;
    data::UpdateSql* UDt;
    data::Query* QHdId; // a saved header's Id by its document number

    // Binds the number and date frames to their header fields, once the
    // derived form has given QHd its statement.
    void bindHeader(const QString& docNoField, const QString& dateField);

    void FormShow() override;
    void AcNewExecute() override;

protected:
    bool AskExit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zelt::forms
