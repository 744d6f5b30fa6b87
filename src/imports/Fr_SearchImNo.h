#pragma once

#include "lookup/Fr_Search.h"

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::lookup {
class TFaGetFrVendor;
} // namespace zelt::lookup

namespace zelt::imports {

// The search of import documents, newest number first: by the end of the
// number, by foreign vendor, either ordinary import documents or (with
// BeginBalanceMode "Y") the foreign bills brought forward. Hands back the
// ImNo.
class TFrSearchImNo : public lookup::TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchImNo(QWidget* parent = nullptr);
    ~TFrSearchImNo() override;

    lookup::TFaGetFrVendor* FaGetFrVendor1;
    data::MemoryTable* QNull; // the row the vendor frame is bound to

    QString BeginBalanceMode; // "Y": brought-forward bills only

    void FormShow() override;
    void BtSearchClick() override;
};

} // namespace zelt::imports
