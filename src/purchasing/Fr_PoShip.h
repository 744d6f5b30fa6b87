#pragma once

#include <QDialog>
#include <QFrame>
#include <QPointer>

class QCheckBox;
class QLabel;

namespace zelt::data {
class DataSet;
} // namespace zelt::data

namespace zelt::ui {
class DbEdit;
class FormKeys;
} // namespace zelt::ui

namespace zelt::lookup {
class TFaGetProvince;
} // namespace zelt::lookup

namespace zelt::purchasing {

// The delivery address of a local order, edited in the order's ship row
// (PoShip: ShipAddr1..3, Province, ZipCode, PhoneNo, FaxNo). The box
// UseShipAddr says whether the order is delivered to this address at all:
// the address entries are enabled exactly while it is ticked, and the order
// form reads it when the dialog closes (the save keeps or removes the row
// by it). The box is no column: the form sets it for the order it loads.
class TFaGetCustomerShip : public QFrame {
    Q_OBJECT
public:
    explicit TFaGetCustomerShip(QWidget* parent = nullptr);
    ~TFaGetCustomerShip() override;

    QCheckBox* UseShipAddr; // "ส่งสินค้าตามที่อยู่ด้านล่าง"
    QLabel* Label1;         // "ที่อยู่"
    ui::DbEdit* Address1;
    ui::DbEdit* Address2;
    ui::DbEdit* Address3;
    lookup::TFaGetProvince* FaGetProvince1;
    QLabel* Label2; // "รหัสไปรษณีย์"
    ui::DbEdit* ZipCode;
    QLabel* Label3; // "โทรศัพท์"
    ui::DbEdit* Telephone;
    QLabel* Label4; // "FAX"
    ui::DbEdit* Fax;

    // Binds the entries to the order's ship row.
    void SetDataSet(data::DataSet* ship);
    data::DataSet* dataSet() const;

    // ---- handlers
    // The address entries follow the box, whoever changed it.
    void UseShipAddrClick();
    // Entering the frame (the dialog shown): the ship row into edit state,
    // the focus on the box.
    void FrameEnter();

private:
    QPointer<data::DataSet> ship_;
};

// The dialog around the delivery-address frame. The order form owns one for
// its whole life, gives it its ship data set when it is shown, and opens it
// modally from its button BtShipAddr. Enter moves to the next entry; Escape
// (or closing the window) closes it, keeping what was typed: the address is
// the order's until the order is saved or left.
class TFrPoShip : public QDialog {
    Q_OBJECT
public:
    explicit TFrPoShip(QWidget* parent = nullptr);
    ~TFrPoShip() override;

    TFaGetCustomerShip* FaGetCustomerShip1;

    // The ship data set of the order form (QShip).
    void SetDataSet(data::DataSet* ship);

    // ---- handlers
    // The ship row into edit state: a new row when the order has none.
    void FormShow();
    // Writes what is typed into the ship row before the dialog goes; false
    // (and the dialog stays) when an entry refused its value.
    bool FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::FormKeys* keys_;
};

} // namespace zelt::purchasing
