#pragma once

#include "purchasing/Fr_PoTran.h"

#include <memory>
#include <optional>

namespace zelt::lookup {
class TFaGetFrVendor;
class TFaGetMisc;
} // namespace zelt::lookup

namespace zelt::purchasing {

class TFrSearchFrPoNo;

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

public:
    // The number search: the chosen number goes into the number entry.
    std::optional<QString> BtSearchNoClick();
    // Copy: a stored order chosen in the search becomes the new order's
    // header and lines.
    void AcCopyExecute();

private:
    std::unique_ptr<TFrSearchFrPoNo> copySearch_;
    void FaGetFrVendor1VendorEnter();
    void FaGetFrVendor1VendorExit();
};

} // namespace zelt::purchasing
