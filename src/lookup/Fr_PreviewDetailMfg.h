#pragma once

#include "lookup/Fr_Search.h"

namespace zelt::lookup {

// The open work orders whose finished good is one product, with what each
// ordered, finished and still has to make, and their sums in the product's
// smallest unit. Opened from the product search; closed with "Close".
class TFrPreviewDetailMfg : public TFrSearch {
    Q_OBJECT
public:
    explicit TFrPreviewDetailMfg(QWidget* parent = nullptr);

    // ---- input: the product's code
    QString ProductCode;

    // ---- components
    data::Query* QGetProdDesc; // the product with its smallest unit's name
    QLabel* LbProduct;         // code and Thai name
    QFrame* PanelFooter;
    QLabel* LbWorkQnty;
    QLabel* LbFinishedQnty;
    QLabel* LbWorkQntyOnHand;

    void FormShow() override;
    void BtSearchClick() override;

private:
    void showSums();
};

} // namespace zelt::lookup
