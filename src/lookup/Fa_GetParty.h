#pragma once

#include "lookup/Fa_CodeFrame.h"

namespace zelt::data {
class Query;
} // namespace zelt::data

namespace zelt::lookup {

// The frames of the parties of a document: foreign and local vendors,
// customers and salesmen. Leaving one with a code reads the party's row
// into the frame's query for the form (terms, tax, currency), and refuses a
// party that was blocked since it was chosen.

class TFaGetFrVendor : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetFrVendor(QWidget* parent = nullptr);
    ui::DbIdLookup* Vendor;
    // Code, Currency, DueDays, OpenAccount, CreditLimit, TaxCode (of the
    // vendor's group) and TaxRate of the vendor left with.
    data::Query* QVendor;

protected:
    std::optional<QString> openSearch() override;
    void FrameExit() override;
};

class TFaGetVendor : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetVendor(QWidget* parent = nullptr);
    ui::DbIdLookup* Vendor;
    // The vendor's Blocked, HeadCode, Customer, TaxNumber, TaxCode, DueDays,
    // OpenAccount, CreditLimit, DirectVendor, TaxRate, address and province.
    data::Query* QVendor;

protected:
    std::optional<QString> openSearch() override;
    void FrameEnter() override;
    void FrameExit() override;
    QString refusedText(const QString& code) override;
};

class TFaGetCustomer : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetCustomer(QWidget* parent = nullptr);
    ui::DbIdLookup* Customer;
    // The customer with its salesman (SalesmanCode, SalesmanName) and tax
    // rate (TaxRate).
    data::Query* QCustomer;

protected:
    std::optional<QString> openSearch() override;
    void FrameEnter() override;
    void FrameExit() override;
};

class TFaGetSalesman : public TFaLookupFrame {
    Q_OBJECT
public:
    explicit TFaGetSalesman(QWidget* parent = nullptr);
    ui::DbIdLookup* Salesman;
    data::Query* QSalesman;

protected:
    std::optional<QString> openSearch() override;
    void FrameExit() override;
};

} // namespace zelt::lookup
