#pragma once

#include "lookup/Fr_ListSearch.h"
#include "lookup/ListSearchSql.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace zelt::lookup {

// The search of lots by code and description (both starting with the
// texts) and by their expiry date compared with a date ("<=", "=", ">=");
// the lots that never expire are always listed. A click on the code,
// description or expiry-date title orders the next search by it.
class TFrSearchLotNo : public TFrListSearch {
    Q_OBJECT
public:
    explicit TFrSearchLotNo(QWidget* parent = nullptr);

    QLineEdit* Code;
    QLineEdit* Description;
    QComboBox* DateCondition; // kLotDateConditions; "-": no date condition
    QDateEdit* ExpDate;

    // ---- results, after OK
    int ChosenId = 0;
    QString ChosenCode;

    void FormShow() override;
    void BtSearchClick() override;
    void DgSearchTitleClick(int column) override;

protected:
    void TakeResult() override;

private:
    LotOrder Order = LotOrder::Code;
};

} // namespace zelt::lookup
