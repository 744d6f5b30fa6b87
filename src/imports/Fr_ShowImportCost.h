#pragma once

#include "imports/ImportCost.h"

#include <QDialog>

class QPushButton;

namespace zelt::data {
class DataSetModel;
class MemoryTable;
} // namespace zelt::data

namespace zelt::ui {
class GridFooter;
class ResultGrid;
} // namespace zelt::ui

namespace zelt::imports {

// The cost sheet of one import lot: a maximised, read-only grid of the
// lot's products with their landed cost, the column sums under it, and the
// printed sheet. Nothing is written to the database.
class TFrShowImportCost : public QDialog {
    Q_OBJECT
public:
    explicit TFrShowImportCost(QWidget* parent = nullptr);
    ~TFrShowImportCost() override;

    ui::ResultGrid* DgCost;
    ui::GridFooter* FtCost;
    QPushButton* BPrint;
    data::MemoryTable* CostTable; // what the grid shows and the report prints
    data::DataSetModel* DCost;

    int ImportLotId = 0; // set by the caller
    QString CostCurrencyCode;
    const ImportCostSheet& sheet() const { return sheet_; }

    void FormShow();
    // Prints the sheet through its report file (preview first).
    void BPrintClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ImportCostSheet sheet_;
    QString lotCode_;
    QString lotDescription_;
};

} // namespace zelt::imports
