#pragma once

#include "purchasing/Fr_SearchPoNo.h"

namespace zelt::lookup {
class TFaGetFrVendor;
} // namespace zelt::lookup

namespace zelt::purchasing {

// The search of foreign purchase orders of one kind, newest order first:
// by the start of the number and by foreign vendor (the filters of local
// orders do not apply). Hands back the PoNo; a cancelled order cannot be
// chosen (its reason is shown).
class TFrSearchFrPoNo : public TFrSearchPoNo {
    Q_OBJECT
public:
    explicit TFrSearchFrPoNo(QWidget* parent = nullptr);
    ~TFrSearchFrPoNo() override;

    lookup::TFaGetFrVendor* FaGetFrVendor1; // bound to QNull's Id

    void BtSearchClick() override;

protected:
    QWidget* VendorEntry() const override;
};

} // namespace zelt::purchasing
