#pragma once

#include "forms/Fr_Form.h"
#include "purchasing/PoDocument.h"
#include "purchasing/PoLines.h"
#include "purchasing/PoStatements.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace zelt::data {
class DataSet;
} // namespace zelt::data

namespace zelt::ui {
class DbCheckBox;
class DbComboBox;
class DbDateEdit;
class DbEdit;
class DbNumberEdit;
class DocGrid;
} // namespace zelt::ui

namespace zelt::lookup {
class TFaCodeFrame;
class TFaGetDate;
class TFaGetDepartment;
class TFaGetDocNo;
class TFaGetLotNo;
class TFaGetProject;
class TFaGetRemark;
class TFaGetTaxCode;
class TFaGetVendor;
} // namespace zelt::lookup

namespace zelt::purchasing {

class TFrPoShip;
class TFrSearchPoNo;

// The purchase order form: a header, the line grid and a footer with the
// header discounts and the totals, on the toolbar of TFrForm with Approve
// and the manual receive. One class serves every kind of order (PoKind);
// the foreign order (TFrFrPoTran) derives from it.
//
// Its files: Fr_PoTran.cpp builds the components and captions (this file's
// counterpart); the line entry, the amounts and the lifecycle live in the
// window-free classes PoLines, PoAmounts and PoDocument, which the form
// wires to its controls. Features of local orders that come with other
// modules (requisitions, work orders, service jobs, the vendor's purchase
// history) plug into the header beside the vendor; they are not on the
// screen until those modules are built.
class TFrPoTran : public forms::TFrForm {
    Q_OBJECT
public:
    explicit TFrPoTran(const PoKind& kind, QWidget* parent = nullptr);
    ~TFrPoTran() override;

    const PoKind& kind() const { return kind_; }

    // ---- toolbar additions
    QAction* AcApprove;
    QAction* AcClear;
    QToolButton* BApprove = nullptr;
    QToolButton* BClear = nullptr;

    // ---- header
    QFrame* PnHeader;
    lookup::TFaGetDate* FaGetDate1;
    lookup::TFaGetDocNo* FaGetDocNo1;
    QLabel* Label2; // "บันทึกด้วย"
    QComboBox* EntryType;
    lookup::TFaGetVendor* FaGetVendor1; // local orders
    lookup::TFaGetTaxCode* FaGetTaxCode1;
    ui::DbCheckBox* CanUseTax;
    QLabel* Label4; // "การคำนวณภาษี"
    ui::DbComboBox* Price_IE;
    QLabel* Label6; // "จะชำระโดย"
    ui::DbComboBox* PaidType;
    QLabel* Label8; // "อ้างถึง"
    ui::DbEdit* Reference;
    QLabel* Label3; // "กำหนดส่งสินค้า"
    ui::DbDateEdit* ShipDate;
    QLabel* Label18; // "เครดิต"
    ui::DbNumberEdit* CreditDays;
    QLabel* Label20; // "วัน"
    lookup::TFaGetRemark* FaGetRemark1;
    lookup::TFaGetProject* FaGetProject1;
    lookup::TFaGetDepartment* FaGetDepartment1;
    lookup::TFaGetLotNo* FaGetLotNo1;
    QLabel* LbClear;         // "รับของครบแล้ว"
    QPushButton* BtShipAddr; // "ที่ส่งสินค้า": the delivery address (local orders)
    TFrPoShip* FrPoShip;     // the delivery-place dialog, for the whole run

    // ---- lines
    ui::DocGrid* DgDt;
    // The price column's menu: the last prices of the vendor and of any
    // vendor (the vendor's item only on local orders).
    QMenu* PmPrice;
    QAction* MnLastPriceVendor; // "ราคาซื้อล่าสุด"
    QAction* MnLastPriceAll;    // "ราคาล่าสุดไม่ระบุผู้ขาย"

    // ---- footer
    QGroupBox* GbDiscount;
    QLabel* Label11; // discount names
    QLabel* Label12; // rates
    QLabel* Label13; // amounts
    ui::DbEdit* DiscName[3];
    ui::DbNumberEdit* DiscRate[3];
    ui::DbNumberEdit* DiscAmt[3];
    QLabel* Label7; // "รวมส่วนลด"
    QLabel* SumDiscount;
    QGroupBox* GbLine;
    QPushButton* BtDeleteLine;
    QPushButton* BtDisc;
    QCheckBox* TaxAdjusted;
    QGroupBox* GbTotal;
    QLabel* Label14; // "รวมสินค้ามีภาษี"
    ui::DbNumberEdit* TaxAmt;
    QLabel* Label15; // "รวมสินค้าไม่มีภาษี"
    ui::DbNumberEdit* NoTaxAmt;
    QLabel* Label9; // "ยอดรวม"
    QLabel* AmountProduct;
    QLabel* Label16; // "ภาษี"
    ui::DbNumberEdit* TaxTotal;
    QLabel* Label17; // "รวมเงิน"
    ui::DbNumberEdit* Total;

    // ---- the order and its lines
    std::unique_ptr<PoDocument> Doc;
    std::unique_ptr<TPoLines> Lines;
    bool LinesLocked = false;
    bool ShowLineProject = true;
    bool ShowLineWorkOrder = false;

    // ---- lifecycle (Fr_PoTranLife.cpp)
    void FormShow() override;
    void AcNewExecute() override;
    // Leaving the number (or skipping it): the order of that number, or a
    // new one under it.
    void NumberStep(const QString& number);
    void AcSaveExecute();
    void AcDelExecute();
    void AcApproveExecute();
    void AcPrintExecute();
    // The print dialog for a stored order of this form's print code; true
    // when it was printed.
    bool printDocument(const QString& number, int year);
    // The number search: the chosen number goes into the number entry.
    std::optional<QString> BtSearchNoClick();
    // Copy: a stored order chosen in the search becomes the new order's
    // header and lines.
    void AcCopyExecute();

    // ---- lines and amounts (Fr_PoTranLines.cpp)
    // Lays the grid out for the current line and the entry type.
    void SetDgDtColumn();
    // The order's totals from its lines and the header discounts.
    void CalculateAll();
    // The VAT total typed over: marks the order as adjusted.
    void TaxTotalChange();
    void TaxAdjustedClick();

    // ---- the delivery address (Fr_PoTranShip.cpp)
    // The button and the dialog it opens, made with the form.
    QPushButton* buildShipButton();
    // The dialog under the button's right end; the order's box follows it.
    void BtShipAddrClick();
    // The dialog's box and the button's face follow the order's box.
    void ShowShipAddr();

    // ---- the price cell's side dialogs (Fr_PoTranPrice.cpp); each puts a
    // confirmed price into the current line as a typed price
    void MnLastPriceVendorClick();
    void MnLastPriceAllClick();
    // F7 in the price column of a local order: the vendor's purchases of the
    // line's product.
    void ShowPurchaseHistory();

protected:
    // The header rows; the foreign order puts its own entries in place of the
    // local ones.
    QGridLayout* HeaderGrid;
    // English captions for a user whose language is not Thai.
    virtual void setEnglishCaptions();
    // The header controls bound to the order's header.
    virtual void bindHeaderControls(data::DataSet* header);
    // The edit of the order's vendor (the foreign order has its own).
    virtual QWidget* codeEditOfVendor() const;
    // A new order search of this form's orders.
    virtual std::unique_ptr<TFrSearchPoNo> MakeOrderSearch();

private:
    void buildHeader();
    void buildFooter();
    void bindDocument();
    void wireLifecycle();
    void applyState();
    void focusOn(PoFocus focus, int line);
    QString codeColumnFieldNow() const;
    virtual QList<lookup::TFaCodeFrame*> headerFramesAfterNumber() const;
    void wireLines();
    void showTaxAdjusted(bool adjusted, double taxCal);
    void lineExited(const QString& field, const QVariant& previous);
    void gridEntered();
    void wirePrice();
    bool GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The current line's product when its price may be typed; 0 otherwise.
    int lineProduct() const;
    void takePrice(double price);
    data::DataSet* header_ = nullptr;
    std::unique_ptr<TFrSearchPoNo> copySearch_;

    PoKind kind_;
};

} // namespace zelt::purchasing
