#pragma once

#include "platform/data/Params.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace zelt::data {
class Dialect;
} // namespace zelt::data

namespace zelt::lookup {

// The statement of the product search, built from the company's search
// layout (Config.SearchProductNo) and what the user chose, with every typed
// text bound as a parameter. No window: the dialog gathers the inputs and
// runs the statement.

// A condition on the product P written by the program, with the named
// parameters it binds (the attribute-range grid gives one for its filled
// rows). Empty text: no condition. Its parameter names must not begin with
// "Ps", which the statement's own parameters use.
struct BoundCondition {
    QString text;
    data::ParamList params;
};

// The items of the product-type radio group, in their order.
enum class ProductTypeItem { None = -1, Goods = 0, Service, Misc, RawMaterial, GoodsAndRaw };

// The item a caller's ProductTypeMode selects (the group is then fixed):
// "P" and "B" goods, "S" service, "M" miscellaneous, "R" raw material, "A"
// goods and raw material; None for an empty mode (free choice); nothing
// for any other value, which leaves the group as it is.
std::optional<ProductTypeItem> productTypeItemOf(const QString& mode);
// The mode an item stands for: "P", "S", "M", "R", "A"; empty for None.
QString productTypeModeOf(ProductTypeItem item);
// The product type whose attribute groups the search offers: "A", "P", "R"
// and "B" share those of "P"; other modes their own.
QString attributeGroupType(const QString& mode);

struct ProductSearchInput {
    int layout = 0; // Config.SearchProductNo
    int method = 0; // Config.SearchProductMethod: 0 the name starts with, 1 contains
    QString code;   // the code starts with it
    QString name;
    QString sizeW; // as typed; empty: any size
    QString sizeL;
    QString sizeH;
    ProductTypeItem typeItem = ProductTypeItem::None;
    // The product types the caller takes, one letter each ("TFR"; blanks
    // and commas between them ignored); empty: no further limit.
    QString productTypeFilter;
    int pTypeId = 0;  // 0: any
    int pGroupId = 0; // 0: any
    bool showBlocked = false;
    QString masterCodeFilter; // the MasterCode a product must have; empty: "N"
    int runYear = 0;          // the stock year of layout 4
    // The company RVK's rule for its customers' logins: only the goods of
    // the accounting group "0".
    bool customerGoodsOnly = false;
    BoundCondition attributes;
};

struct ProductSearchStatement {
    QStringList lines;
    data::ParamList params;
};

// The size box ("Size_W", "Size_L" or "Size_H") whose text is not a number
// ("abc", "10,5"), the first one; nothing when every box is empty or a
// number.
std::optional<QString> refusedSize(const ProductSearchInput& input);

// The statement for the inputs, ordered by code. The sizes must have passed
// refusedSize (std::invalid_argument otherwise).
ProductSearchStatement buildProductSearch(const ProductSearchInput& input, const data::Dialect& dialect);

// A result column of a layout: the field, its Thai and English titles, its
// width, and whether its values stand on the right (with a centred title).
struct ProductSearchColumn {
    QString field;
    QString thai;
    QString english;
    int width = 0;
    bool right = false;
};
QVector<ProductSearchColumn> productSearchColumns(int layout);
// The layouts of manufacturing companies, whose rows offer the open work
// orders of their product.
bool layoutShowsWorkOrders(int layout);

// The file of a product's picture: the company's picture path and the
// picture's name joined with exactly one separator, "\" and "/" both taken
// as separators and written "/". Empty when the name (trimmed) has fewer
// than 4 characters. A name without a path stays as it is.
QString pictureFile(const QString& picturePath, const QString& picture);

} // namespace zelt::lookup
