#pragma once

#include "lookup/Fr_ListSearch.h"

#include <QStringList>

class QLineEdit;

namespace zelt::lookup {

class TFaSelectVendorAttr;

// The company whose import staff buy only from the vendors kept under codes
// starting with "Z", and the user groups of that staff (the first three
// letters of a user code): their vendor search keeps to those codes.
inline const QString kZVendorCompany = QStringLiteral("RVK");
inline const QStringList kZVendorUserGroups{QStringLiteral("IMP"), QStringLiteral("FPO")};
// Whether the vendor search of that user in that company database keeps to
// the "Z" vendors (names compared trimmed, without regard to case).
bool keepsToZVendors(const QString& databaseName, const QString& userCode);

// The search of local vendors by code and name, with attribute ranges;
// blocked vendors only when asked for, import vendors only for users who
// see imports. A click on the code or name title sorts by it.
class TFrSearchVendor : public TFrListSearch {
    Q_OBJECT
public:
    explicit TFrSearchVendor(QWidget* parent = nullptr);

    QLineEdit* Code; // code starting with
    QLineEdit* Name; // name containing
    TFaSelectVendorAttr* FaSelectVendorAttr1;

    // ---- input
    bool ShowBlocked = false;
    // ---- result, after OK
    QString ChosenCode;

    void FormShow() override;
    void BtSearchClick() override;
    void DgSearchTitleClick(int column) override;

protected:
    void TakeResult() override;

private:
    bool ByName = false;
};

} // namespace zelt::lookup
