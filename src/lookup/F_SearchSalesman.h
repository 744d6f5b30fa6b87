#pragma once

#include "lookup/Fr_ListSearch.h"

class QLineEdit;

namespace zelt::lookup {

// The search of salesmen by code (starting with), name and surname
// (containing), with their department; sorted by the title clicked last
// (code, name, surname or department), by code at first.
class TF_SearchSalesman : public TFrListSearch {
    Q_OBJECT
public:
    explicit TF_SearchSalesman(QWidget* parent = nullptr);

    QLineEdit* Code;
    QLineEdit* SalesName;
    QLineEdit* Surname;

    // ---- result, after OK
    QString ChosenCode;

    void FormShow() override;
    void BtSearchClick() override;
    void DgSearchTitleClick(int column) override;

protected:
    void TakeResult() override;

private:
    int SortColumn = 2; // the code's column in the list
};

} // namespace zelt::lookup
