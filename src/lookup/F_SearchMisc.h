#pragma once

#include "lookup/Fr_ListSearch.h"

class QLineEdit;

namespace zelt::lookup {

// The search of one group of the code table Misc by description or code,
// listed by code; searches as soon as it is shown.
class TF_SearchMisc : public TFrListSearch {
    Q_OBJECT
public:
    explicit TF_SearchMisc(QWidget* parent = nullptr);

    QLineEdit* Code; // the text searched in descriptions and codes

    // ---- input: the group searched; the caller also sets the caption
    QString GroupCode;
    // ---- results, after OK
    QString ChosenCode;
    QString ChosenDescription;

    void FormShow() override;
    void BtSearchClick() override;
    void DgSearchTitleClick(int column) override;

protected:
    void TakeResult() override;
};

} // namespace zelt::lookup
