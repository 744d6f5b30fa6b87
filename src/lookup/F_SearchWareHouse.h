#pragma once

#include "lookup/Fr_ListSearch.h"

class QLineEdit;

namespace zelt::lookup {

// The search of warehouses and storage locations by code or name, listed by
// code; searches as soon as it is shown.
class TF_SearchWareHouse : public TFrListSearch {
    Q_OBJECT
public:
    explicit TF_SearchWareHouse(QWidget* parent = nullptr);

    QLineEdit* Code; // code or name containing

    // ---- inputs
    bool ActiveOnly = false; // blocked warehouses hidden (and only the user's, where the company says so)
    int LocationMode = 0;    // 0 all, 1 ordinary warehouses, 2 locations
    // ---- result, after OK
    QString ChosenCode;

    void FormShow() override;
    void BtSearchClick() override;

protected:
    void TakeResult() override;
};

} // namespace zelt::lookup
