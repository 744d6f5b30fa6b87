#pragma once

#include "lookup/Fr_Search.h"
#include "purchasing/PoSideSql.h"

class QComboBox;
class QFrame;
class QLineEdit;

namespace zelt::data {
class MemoryTable;
} // namespace zelt::data

namespace zelt::ui {
class DbDateEdit;
} // namespace zelt::ui

namespace zelt::lookup {
class TFaGetVendor;
class TFaGetProductService;
} // namespace zelt::lookup

namespace zelt::purchasing {

// The search of local purchase orders of one kind, newest number first: by
// the start of the number and by vendor, product (an order once per line of
// it), work order, sub type, project, requisition, approval, receipt and the
// order and delivery dates. Hands back the PoNo; a cancelled order cannot be
// chosen. Users who may not see import vendors never see their orders.
class TFrSearchPoNo : public lookup::TFrSearch {
    Q_OBJECT
public:
    explicit TFrSearchPoNo(QWidget* parent = nullptr);
    ~TFrSearchPoNo() override;

    // ---- filters
    QFrame* PanelFilter;
    lookup::TFaGetVendor* FaGetVendor1;
    lookup::TFaGetProductService* FaGetProductService1;
    QLineEdit* WorkOrderNo;
    QComboBox* GetType; // the sub types: the code is the item's data
    QLineEdit* Project;
    QLineEdit* PrNo;
    QComboBox* CBApprove;
    QComboBox* CBClear;
    ui::DbDateEdit* DEPoDate;
    ui::DbDateEdit* DEShipDate;
    data::MemoryTable* QNull;     // the row of the vendor frame and the dates
    data::MemoryTable* QNullProd; // the row of the product frame
    data::Query* QGetSubtype;

    // ---- settings
    QString OrderKind = QStringLiteral("P");
    bool OpenOnly = false;
    int PresetVendorId = 0; // 0: none

    void FormShow() override;
    void BtSearchClick() override;
    // The filter as the boxes hold it.
    PoSearchFilter Filter() const;

protected:
    // The entry that takes the focus when no vendor is preset.
    virtual QWidget* VendorEntry() const;

private:
    void FillSubTypes();
};

} // namespace zelt::purchasing
