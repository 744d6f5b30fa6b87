#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace zelt::purchasing {

struct PoKind;

// The states of the order on the purchase order form, decided from the
// header's flags, the user's rights and the company's approval setting, and
// what each lets the user do. No window: the form applies the answer to its
// actions and shows the messages in their order.
enum class PoState {
    Blank,      // a new order was started, no number given yet
    New,        // the number found no stored order of that kind
    Stored,     // open, not posted, not locked by an approval
    Approved,   // approval is required and given: locked until withdrawn
    Referenced, // goods received against it, or documents took its lines
    Posted,     // posted to the books
    Cancelled,  // DelFlag "Y": the header stays, its lines are gone
};

// The user's rights on the menu entry and the approval right.
struct PoRights {
    bool add = false;
    bool modify = false;
    bool remove = false;
    bool approve = false; // Approve_PO
};

struct PoStateInput {
    bool blank = false; // the new-order step ran and the number was not processed yet
    bool isNew = false; // the number found no stored order
    bool foreign = false;
    // Header flags as stored; null counts as not set (Clear null as open).
    QString clear;
    QString posted;
    QString approved;
    QString delFlag;
    bool subTypeNull = false;     // the stored order has no sub type
    bool linesReferenced = false; // live receipts or import documents took its lines
    PoRights rights;
    QString poApproved;          // Config.PO_Approved: "N" means orders need approval
    bool receivesByHand = false; // the company "TOBARKELN": manual receive, print after approval
};

struct PoStateView {
    PoState state = PoState::Blank;
    bool numberEnabled = false; // the number entry and its search button
    bool saveEnabled = false;
    bool deleteEnabled = false;
    bool copyVisible = false;
    bool copyEnabled = false;
    bool approveVisible = false;
    bool approveEnabled = false;
    QString approveCaption; // "Approved", or "ยกเลิก Approved" to withdraw
    int approveImage = 8;
    bool printVisible = true;
    bool printEnabled = false;
    bool receiveVisible = false; // the manual receive action and its button
    QString receiveCaption;
    int receiveImage = 10;
    bool receivedLabelVisible = false; // "รับของครบแล้ว"
    bool subTypeEnabled = false;       // local orders only
    bool requisitionEnabled = false;   // PR>1, the requisition number and its search; local only
    QStringList messages;              // shown in this order when the order is opened
};

PoStateView decideState(const PoStateInput& input);

// A flag is set only by "Y"; anything else, null included, is not set.
inline bool flagSet(const QString& value) {
    return value.trimmed() == QStringLiteral("Y");
}
// Clear is "N" while the order is open; null counts as open.
inline bool clearOpen(const QString& value) {
    const QString v = value.trimmed();
    return v.isEmpty() || v == QStringLiteral("N");
}

// The numbering code of a new order: "FRPO-" and the kind for foreign orders;
// for local ones "PO-" and the sub type, or, when the sub type numbers per
// month, "PO", the two-digit month of the date and "-" and the sub type.
QString numberDocCode(const PoKind& kind, const QString& subType, bool monthly, const QDate& date);

// The texts the order lifecycle shows.
namespace pomsg {
QString vendorMissing();     // "กรุณาป้อนข้อมูลผู้จำหน่าย"
QString departmentMissing(); // "ยังไม่กำหนดบริษัท"
QString rateMissing();       // "ยังไม่ป้อนอัตราแลกเปลี่ยน"
QString projectMissing();    // a line without project under the project lock
QString workIdMissing();     // a line without work id under the project lock
QString warehouseMissing();  // a foreign goods line without warehouse
QString incomplete();        // "บันทึกข้อมูลไม่ครบถ้วน !"
QString numberRequired();    // "จะต้องป้อนเลขที่เอกสาร"
QString numberNotRunning();  // date left without a number and without automatic numbering
QString numberTaken();       // a typed number that another order holds
QString referenced(); // "รายการสั่งซื้ออ้างรับสินค้าแล้ว ไม่สามารถแก้ไขได้"
QString referencedApproval(); // "PO ถูกอ้างไปแล้ว\rCan not Modify"
QString posted(); // "ผ่านรายการเข้างบแล้วไม่สามารถแก้ไขได้"
QString cancelled();      // "เอกสารถูกยกเลิกแล้ว"
QString approvedLocked(); // approved since it was opened
QString deleteReason();   // caption and prompt of the reason box
} // namespace pomsg

} // namespace zelt::purchasing
