#pragma once

#include "lookup/Fr_ListSearch.h"

namespace zelt::lookup {

// The units of a product that may serve in the roles asked for, smallest
// first; listed as soon as it is shown.
class TFrSearchUnit : public TFrListSearch {
    Q_OBJECT
public:
    explicit TFrSearchUnit(QWidget* parent = nullptr);

    // ---- inputs
    int ProductId = 0;
    bool ForPurc = false;
    bool ForSale = false;
    bool ForStock = false;
    bool ForSmall = false;
    // ---- result, after OK
    QString ChosenUnitName;

    void FormShow() override;
    void BtSearchClick() override;

protected:
    void TakeResult() override;
};

} // namespace zelt::lookup
