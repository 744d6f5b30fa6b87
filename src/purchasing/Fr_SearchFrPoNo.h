#pragma once

#include "lookup/Fr_Search.h"

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::lookup {
class TFaGetFrVendor;
} // namespace zelt::lookup

namespace zelt::purchasing {

// The search of foreign purchase orders of one kind, newest order first:
// by the start of the number and by foreign vendor. Hands back the PoNo; a
// cancelled order cannot be chosen (its reason is shown).
class TFrSearchFrPoNo : public lookup::TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchFrPoNo(QWidget* parent = nullptr);
    ~TFrSearchFrPoNo() override;

    lookup::TFaGetFrVendor* FaGetFrVendor1;
    data::MemoryTable* QNull; // the row the vendor frame is bound to

    QString OrderKind = QStringLiteral("P");
    int PresetVendorId = 0; // 0: none

    void FormShow() override;
    void BtSearchClick() override;
};

} // namespace zelt::purchasing
