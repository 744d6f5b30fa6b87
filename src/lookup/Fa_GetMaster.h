#pragma once

#include "lookup/Fa_CodeFrame.h"

#include <QDate>

namespace zelt::data {
class Query;
} // namespace zelt::data

namespace zelt::lookup {

// The frames of the code tables a document refers to: Misc codes
// (currency, department, province), warehouses, products, lots, projects,
// petty cash and import lots.

// A code of one Misc group (GroupCode, "CURRENCY"); the form sets the
// caption. The field must be filled.
class TFaGetMisc : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetMisc(QWidget* parent = nullptr);
    ui::DbIdLookup* Code;
    QString GroupCode;

protected:
    std::optional<QString> openSearch() override;
    void FrameEnter() override;
};

// A Misc group whose codes may stay empty, searched by code or description.
class TFaGetMiscGroup : public TFaLookupFrame {
    Q_OBJECT
protected:
    TFaGetMiscGroup(const char* editName, const char* group, const QString& caption,
                    const QString& searchCaption, QWidget* parent);
    std::optional<QString> openSearch() override;

private:
    QString group_;
    QString searchCaption_;
};

class TFaGetDepartment : public TFaGetMiscGroup {
    Q_OBJECT
public:
    explicit TFaGetDepartment(QWidget* parent = nullptr);
    ui::DbIdLookup* Department;
};

class TFaGetProvince : public TFaGetMiscGroup {
    Q_OBJECT
public:
    explicit TFaGetProvince(QWidget* parent = nullptr);
    ui::DbIdLookup* Province;
};

// A warehouse; with the company's warehouse rights on, only the user's.
class TFaGetWarehouse : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetWarehouse(QWidget* parent = nullptr);
    ui::DbIdLookup* Warehouse;
    bool ActiveOnly = false; // for the search: blocked warehouses hidden
    int LocationMode = 0;    // for the search: 0 all, 1 warehouses, 2 locations

protected:
    std::optional<QString> openSearch() override;
    void FrameEnter() override;
};

// A product that is goods (neither a service nor a miscellaneous line).
class TFaGetProductService : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetProductService(QWidget* parent = nullptr);
    ui::DbIdLookup* Product;
    QString ProductTypeFilter; // handed to the product search

    // The product search opens through this hook once it is installed (the
    // multi-row product search lives above the frames); mode "A" and the
    // type filter are handed on, the chosen code comes back.
    using ProductSearch = std::function<std::optional<QString>(QWidget* parent, const QString& mode,
                                                               const QString& productTypeFilter)>;
    static void setProductSearch(ProductSearch search);

protected:
    std::optional<QString> openSearch() override;
};

// A lot; one that has expired by CheckDate is refused when the user leaves.
class TFaGetLotNo : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetLotNo(QWidget* parent = nullptr);
    ui::DbIdLookup* LotNo;
    QDate CheckDate;

protected:
    std::optional<QString> openSearch() override;
    void FrameExit() override;
};

// A project that is not blocked; may stay empty.
class TFaGetProject : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetProject(QWidget* parent = nullptr);
    ui::DbIdLookup* ProjectCode;
    data::Query* QProject; // the project left with, every column

protected:
    std::optional<QString> openSearch() override;
    void FrameExit() override;
};

// A petty-cash or advance account.
class TFaGetPrettyCash : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetPrettyCash(QWidget* parent = nullptr);
    ui::DbIdLookup* GetCode;
    // The account's row; read again on leaving while the form keeps it open.
    data::Query* QData;

protected:
    std::optional<QString> openSearch() override;
    void FrameExit() override;
};

// An active import lot.
class TFaGetImportLotNo : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetImportLotNo(QWidget* parent = nullptr);
    ui::DbIdLookup* Code;

protected:
    std::optional<QString> openSearch() override;
};

} // namespace zelt::lookup
