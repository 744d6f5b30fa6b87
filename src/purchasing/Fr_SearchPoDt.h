#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;

namespace zelt::data {
class DataSetModel;
class Query;
} // namespace zelt::data

namespace zelt::ui {
class ResultGrid;
} // namespace zelt::ui

namespace zelt::purchasing {

// The choice of one open line of a vendor's open orders, for a receipt that
// takes an order line: the vendor's open orders of the kind above, the open
// lines of the current order below. Enter chooses and Escape cancels
// wherever the focus is; OK without a line is a Cancel. After OK the caller
// reads the current rows of QSearchHd and QSearchDt.
class TFrSearchPoDt : public QDialog {
    Q_OBJECT
public:
    explicit TFrSearchPoDt(QWidget* parent = nullptr);
    ~TFrSearchPoDt() override;

    QGroupBox* GbHd; // "ใบสั่งซื้อ"
    ui::ResultGrid* DgSearchHd;
    QGroupBox* GbDt; // "รายการสินค้า"
    ui::ResultGrid* DgSearchDt;
    QPushButton* BtOk;
    QPushButton* BtCancel;
    data::Query* QSearchHd; // on DMDATA
    data::DataSetModel* DSearchHd;
    data::Query* QSearchDt;
    data::DataSetModel* DSearchDt;

    // ---- inputs
    int VendorId = 0;
    QString OrderKind = QStringLiteral("P");

    // Opens both lists; the order list takes the focus.
    void FormShow();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenLines();
};

} // namespace zelt::purchasing
