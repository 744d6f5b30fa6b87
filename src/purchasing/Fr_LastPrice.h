#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zelt::data {
class DataSetModel;
class Query;
} // namespace zelt::data

namespace zelt::ui {
class ResultGrid;
} // namespace zelt::ui

namespace zelt::purchasing {

// The price lists of the order grid: a list of earlier purchases of one
// product, whose price the user takes with a double click. A dialog without
// a parent window opens in the middle of the screen. Made at their
// first use and kept; the caller sets the inputs before each show and the
// statement runs anew on every show. After OK, Price holds the chosen
// row's price; after Cancel it is 0 and the caller's line stays as it was.
class TFrPriceList : public QDialog {
    Q_OBJECT
public:
    ~TFrPriceList() override;

    QLabel* Heading; // null in dialogs without one
    ui::ResultGrid* DgPrice;
    data::Query* QPrice; // on DMDATA
    data::DataSetModel* DPrice;

    // ---- inputs
    int ProductId = 0;
    int UnitId = 0;
    int VendorId = 0;
    // ---- result
    double Price = 0;

    // Runs the statement with the inputs (every show does).
    virtual void FormShow();
    // A double click in the list: the current row's price (OK).
    void Choose();
    // OK with a current row that has a price hands that price back;
    // anything else is a Cancel with the price 0.
    void done(int result) override;

protected:
    TFrPriceList(const char* heading, QWidget* parent);
    // Sets the statement's parameters from the inputs.
    virtual void SetParams() = 0;
    // Enter in the list (nothing by default: the key is swallowed).
    virtual void EnterPressed() {}
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HasPrice() const;
};

// The ten newest receipt prices of the product in the unit from one vendor.
class TFrLastPriceListVendor : public TFrPriceList {
    Q_OBJECT
public:
    explicit TFrLastPriceListVendor(QWidget* parent = nullptr);

protected:
    void SetParams() override;
};

// The ten newest receipt prices of the product in the unit, of any vendor.
class TFrLastPriceAll : public TFrPriceList {
    Q_OBJECT
public:
    explicit TFrLastPriceAll(QWidget* parent = nullptr);

protected:
    void SetParams() override;
};

// The receipts and cash purchases of the product from the vendor, in any
// of its units; the caller sets the caption. A double click on a row with a
// price chooses it; Close, Enter and Escape cancel.
class TFrPurcHistory : public TFrPriceList {
    Q_OBJECT
public:
    explicit TFrPurcHistory(QWidget* parent = nullptr);

    QPushButton* BtClose;

protected:
    void SetParams() override;
    void EnterPressed() override;
};

} // namespace zelt::purchasing
