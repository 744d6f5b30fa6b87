#pragma once

#include "forms/Fr_Form.h"

class QPushButton;

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::lookup {
class TFaGetImportLotNo;
} // namespace zelt::lookup

namespace zelt::imports {

// The landed cost of an import lot: the user chooses the lot and asks for
// its cost sheet. New, Delete and Save have nothing to do here.
class TFrImportCost : public forms::TFrForm {
    Q_OBJECT
public:
    explicit TFrImportCost(QWidget* parent = nullptr);
    ~TFrImportCost() override;

    data::MemoryTable* QNull; // its Id holds the chosen lot
    lookup::TFaGetImportLotNo* FaGetImportLotNo1;
    QPushButton* BtReport;

    void FormShow() override;
    void AcNewExecute() override;
    // Opens the cost sheet of the chosen lot (an empty one when none).
    void BtReportClick();
};

} // namespace zelt::imports
