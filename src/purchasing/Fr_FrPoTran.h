#pragma once

#include "purchasing/Fr_PoTran.h"

namespace zelt::lookup {
class TFaGetFrVendor;
class TFaGetMisc;
} // namespace zelt::lookup

namespace zelt::purchasing {

// The purchase order to a foreign vendor (FRPO): the order form on the
// foreign tables, with the foreign vendor, the order's currency and the
// vendor's proforma number. Foreign orders carry no VAT, no header
// discounts and no delivery address; the vendor brings its tax code (at
// rate 0), its credit term and its currency.
class TFrFrPoTran : public TFrPoTran {
    Q_OBJECT
public:
    explicit TFrFrPoTran(QWidget* parent = nullptr);
    ~TFrFrPoTran() override;

    lookup::TFaGetFrVendor* FaGetFrVendor1;
    lookup::TFaGetMisc* FaGetMisc1; // the currency
    QLabel* LbProformaNo;
    ui::DbEdit* ProformaNo;
    // The vendor code when its entry was entered: a vendor left unchanged
    // keeps the terms typed by hand.
    QString FrVendorCodeBefore;

protected:
    void setEnglishCaptions() override;
    void bindHeaderControls(data::DataSet* header) override;
    QWidget* codeEditOfVendor() const override;
    QList<lookup::TFaCodeFrame*> headerFramesAfterNumber() const override;

    // The foreign order search.
    std::unique_ptr<TFrSearchPoNo> MakeOrderSearch() override;

private:
    void FaGetFrVendor1VendorEnter();
    void FaGetFrVendor1VendorExit();
};

} // namespace zelt::purchasing
