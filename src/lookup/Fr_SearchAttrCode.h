#pragma once

#include "lookup/Fr_ListSearch.h"

#include <memory>

class QCheckBox;
class QLineEdit;

namespace zelt::lookup {

// Whose attributes: each has its groups (ProdAttrGroup, VenAttrGroup,
// CusAttrGroup), their codes (ProdAttrCode, ...: the group in a column
// named after the group table) and the attributes of its rows
// (ProductAttribute, VendorAttribute, CustomerAttribute).
enum class AttrOf { Product, Vendor, Customer };

struct AttrTables {
    QString groupTable; // also the column of the code table naming the group
    QString codeTable;
    QString attributeTable;
    QString idColumn; // the column of the attribute table naming the row
};
AttrTables attrTables(AttrOf of);

// The codes of one attribute group, filtered by description: containing
// the text, or equal to it when "หาเต็มคำ" is ticked. Searches as soon as it
// is shown.
class TFrSearchAttrCode : public TFrListSearch {
    Q_OBJECT
public:
    QLineEdit* Description;
    QCheckBox* CbFullWord;

    // ---- input
    int AttrGroupId = 0;
    // ---- result, after OK
    QString ChosenCode;

    void FormShow() override;
    void BtSearchClick() override;

protected:
    TFrSearchAttrCode(AttrOf of, const char* caption, QWidget* parent);
    void TakeResult() override;

private:
    AttrTables Tables;
};

class TFrSearchProdAttrCode : public TFrSearchAttrCode {
    Q_OBJECT
public:
    explicit TFrSearchProdAttrCode(QWidget* parent = nullptr);
};

class TFrSearchVenAttrCode : public TFrSearchAttrCode {
    Q_OBJECT
public:
    explicit TFrSearchVenAttrCode(QWidget* parent = nullptr);
};

class TFrSearchCusAttrCode : public TFrSearchAttrCode {
    Q_OBJECT
public:
    explicit TFrSearchCusAttrCode(QWidget* parent = nullptr);
};

// The code search of the attribute groups of that kind.
std::unique_ptr<TFrSearchAttrCode> makeAttrCodeSearch(AttrOf of, QWidget* parent = nullptr);

} // namespace zelt::lookup
