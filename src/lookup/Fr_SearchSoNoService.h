#pragma once

#include "lookup/Fr_Search.h"

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::lookup {

class TFaGetCustomer;

// The service orders of one kind (SoType), newest number first, by number
// and, when a customer is given, of that customer; hands back the SoNo.
// Leaving the customer frame with a code searches at once. The context menu
// of a row tells who approved it and when.
class TFrSearchSoNoService : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchSoNoService(QWidget* parent = nullptr);
    ~TFrSearchSoNoService() override;

    TFaGetCustomer* FaGetCustomer1;
    data::MemoryTable* QCustomer; // the one row the customer frame is bound to

    // ---- inputs
    int CustomerId = 0; // 0: none
    QString SoType;

    void FormShow() override;
    void BtSearchClick() override;
    // The approval of the current row, as the context menu shows it.
    QString ApprovalText() const;

private:
    void ShowApproval();
};

} // namespace zelt::lookup
