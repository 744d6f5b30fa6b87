#pragma once

#include "forms/Fr_Form.h"
#include "purchasing/PoDocument.h"
#include "purchasing/PoHeader.h"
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
class DbIdLookup;
class DbLookupCombo;
class DbMemo;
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

namespace zelt::data {
class Query;
} // namespace zelt::data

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

    // ---- header entries of local orders (Fr_PoTranHeader.cpp); the
    // foreign order hides both panels
    QFrame* PnLocal;
    QLabel* LbSubType;
    ui::DbComboBox* GetSubType; // "ประเภท": the sub type numbers the order
    QLabel* LbAttnName;
    ui::DbEdit* AttnName; // "เรียน"
    QLabel* LbCurrency;
    ui::DbLookupCombo* MainCurrency;
    QLabel* LRate; // "อัตราแลกเปลียน / " and the main currency
    ui::DbNumberEdit* ERate;
    QLabel* LbScrap;
    ui::DbNumberEdit* EScrap; // the rate as a quotient: full amount
    QLabel* LbPart;
    ui::DbNumberEdit* EPart; // and divisor
    QLabel* LbWorkOrderNo;
    ui::DbIdLookup* WorkOrderNo; // approved work orders
    QToolButton* BtWorkOrder;
    QLabel* LbServiceNo;
    ui::DbIdLookup* GetServiceNo; // approved service jobs
    QToolButton* BtServiceNo;
    QLabel* LbApproveName;
    ui::DbLookupCombo* GetApproveName;
    data::Query* QApproveName;
    QFrame* PnNotes;
    QLabel* LbMemo;
    ui::DbMemo* DBMemo1;
    QLabel* LbRMAppName1;
    ui::DbEdit* RMAppName1; // proposer, as stored
    QLabel* LbRMAppName2;
    ui::DbEdit* RMAppName2; // checker, as stored
    ui::DbEdit* Attachfile; // kept with the order, not shown

    // ---- lines
    ui::DocGrid* DgDt;
    // The price column's menu: the last prices of the vendor and of any
    // vendor (the vendor's item only on local orders).
    QMenu* PmPrice;
    QAction* MnLastPriceVendor; // "ราคาซื้อล่าสุด"
    QAction* MnLastPriceAll;    // "ราคาล่าสุดไม่ระบุผู้ขาย"
    // The name columns' menu: the line's two description texts; the unit
    // column's: the text printed in place of the unit (local lines).
    QMenu* PopDetail;
    QAction* MenuItem1; // "ป้อนคำอธิบายเพิ่มเติม"
    QMenu* PopDetail2;
    QAction* MenuItem2; // "คำอธิบาย แทนชื่อหน่วยสินค้า"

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

    // ---- header entries (Fr_PoTranHeader.cpp)
    std::unique_ptr<PoHeaderEntries> Header;
    // Leaving the date or the sub type: the numbering of that date and sub
    // type.
    void DateExit();
    void ShipDateExit();
    void ProjectExit();
    void MainCurrencyCloseUp();
    void WorkOrderNoExit();
    void WorkOrderSearch();
    void BtSearchServiceNoClick();

    // ---- lines and amounts (Fr_PoTranLines.cpp)
    // Lays the grid out for the current line and the entry type.
    void SetDgDtColumn();
    // The order's totals from its lines and the header discounts.
    void CalculateAll();
    // The footer of the last calculation.
    void showTotals();
    // The VAT total typed over: marks the order as adjusted.
    void TaxTotalChange();
    void TaxAdjustedClick();

    // ---- the grid's menus and F11 (Fr_PoTranMenus.cpp)
    void MenuItem1Click();
    // F11 held (or the mouse on the discount button): the lines' discount
    // amounts are shown until it is released.
    void showDiscountAmounts(bool held);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildFooter();
    void buildLocalHeader();
    void bindLocalHeader(data::DataSet* header);
    void wireHeaderEntries();
    void setLocalEnglishCaptions();
    // The header entries at a new order, and when an order was opened.
    void localHeaderNew();
    void localHeaderOpened(const PoStateView& view);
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
    void selectFirstEntryCell();
    void wirePrice();
    void wireLineMenus();
    bool GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The current line's product when its price may be typed; 0 otherwise.
    int lineProduct() const;
    void takePrice(double price);
    data::DataSet* header_ = nullptr;
    std::unique_ptr<TFrSearchPoNo> copySearch_;

    PoKind kind_;
};

} // namespace zelt::purchasing
