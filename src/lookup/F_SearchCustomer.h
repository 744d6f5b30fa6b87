#pragma once

#include "lookup/Fr_ListSearch.h"
#include "lookup/ListSearchSql.h"

class QLineEdit;

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::lookup {

class TFaGetProvince;
class TFaGetSalesman;
class TFaSelectCustomerAttr;

// The customer search: code, names, phone and fax, the province and the
// salesman, attribute ranges. Users who may not see blocked customers see
// only those marked "N". A click on the code, name, salesman or address
// title sorts by it.
struct CustomerFilter {
    QString code;
    QString name;
    QString nameEng;
    QString phone;
    QString fax;
    QString province; // code starting with
    QString salesman; // code starting with
    bool showBlocked = false;
    int orderColumn = 0; // 0 code, 1 name, 2 salesman's surname, 3 province
    QVector<AttrRange> attributes;
};
BoundSql customerSearchSql(const CustomerFilter& filter);

class TF_SearchCustomer : public TFrListSearch {
    Q_OBJECT
public:
    explicit TF_SearchCustomer(QWidget* parent = nullptr);
    ~TF_SearchCustomer() override;

    QLineEdit* Code;
    QLineEdit* Name;
    QLineEdit* NameEng;
    QLineEdit* Phone;
    QLineEdit* Fax;
    TFaGetProvince* FaGetProvince1;
    TFaGetSalesman* FaGetSalesman1;
    TFaSelectCustomerAttr* FaSelectCustomerAttr1;
    // The one row the province and salesman frames are bound to.
    data::MemoryTable* QNull;

    // ---- input
    bool ShowBlocked = false;
    // ---- results, after OK
    QString ChosenCode;
    QString ChosenName;

    void FormShow() override;
    void BtSearchClick() override;
    void DgSearchTitleClick(int column) override;

protected:
    void TakeResult() override;

private:
    int OrderColumn = 0;
};

} // namespace zelt::lookup
