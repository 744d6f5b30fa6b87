#pragma once

#include "lookup/Fr_ListSearch.h"

class QCheckBox;

namespace zelt::lookup {

// The warehouses (or locations) of a product with its stock, the quantity
// still to come in from purchase orders and still to go out to sales
// orders; ordered by code. Searches as soon as it is shown, with the stock
// check box ticked.
class TF_SearchWareHouseOnHand : public TFrListSearch {
    Q_OBJECT
public:
    explicit TF_SearchWareHouseOnHand(QWidget* parent = nullptr);

    QCheckBox* CbOnHand; // only where the product is in stock

    // ---- inputs
    int ProductId = 0;
    int LocationKind = 1; // 1 ordinary warehouses, otherwise locations
    // ---- result, after OK
    QString ChosenCode;

    void FormShow() override;
    void BtSearchClick() override;

protected:
    void TakeResult() override;
};

} // namespace zelt::lookup
