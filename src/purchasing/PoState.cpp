/*
 * Turns an order's stored flags, the user's rights and the company's approval setting into one
 * view of the purchase order form, and supplies the numbering code and the texts the form shows.
 * decideState starts from the blank view and sets the approve and receive captions. A blank form
 * stops there; a new order gets its save and copy actions, and a stored one goes through
 * decideStored. decideStored picks the state and then narrows the actions step by step, so a later
 * step can switch off what an earlier one allowed.
 */
#include "purchasing/PoState.h"

#include "purchasing/PoStatements.h"

namespace zelt::purchasing {

namespace {

// Builds a QString from a UTF-8 literal, so the non-ASCII captions and messages come through as
// text.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// What every state starts from: the blank order after the new-order step.
PoStateView blankView(const PoStateInput& in) {
    PoStateView v;
    v.state = PoState::Blank;
    v.numberEnabled = true;
    v.printVisible = true;
    v.printEnabled = false;
    // Sub type and requisition only apply to local orders.
    v.subTypeEnabled = !in.foreign;
    v.requisitionEnabled = !in.foreign;
    return v;
}

void decideStored(const PoStateInput& in, PoStateView& v) {
    // Open means Clear is null or "N" and no receipt or import document has taken the lines.
    const bool open = clearOpen(in.clear) && !in.linesReferenced;
    const bool approvalRequired = in.poApproved.trimmed() == QStringLiteral("N");
    const bool approved = flagSet(in.approved);

    // The first matching case wins: an order with both DelFlag and Posted set to "Y" is Cancelled,
    // not Posted.
    if (flagSet(in.delFlag))
        v.state = PoState::Cancelled;
    else if (flagSet(in.posted))
        v.state = PoState::Posted;
    else if (!open)
        v.state = PoState::Referenced;
    else if (approvalRequired && approved)
        v.state = PoState::Approved;
    else
        v.state = PoState::Stored;

    v.saveEnabled = in.rights.modify;
    v.deleteEnabled = in.rights.remove && open;
    // Under manual receipt the order can only be printed once it is approved.
    v.printEnabled = !in.receivesByHand || approved;
    // A null Clear is not "Y", so an approved order with a null Clear still offers the receive
    // action.
    if (in.receivesByHand && approved && !flagSet(in.clear)) {
        v.receiveVisible = true;
    }
    if (!open) {
        v.saveEnabled = false;
        v.messages << pomsg::referenced();
        // The received label shows only when Clear is "Y", not when lines were taken by other
        // documents.
        v.receivedLabelVisible = in.receivesByHand && flagSet(in.clear);
    }
    v.approveVisible = v.approveEnabled = in.rights.approve && approvalRequired && open;
    v.subTypeEnabled = !in.foreign && in.subTypeNull;
    v.copyVisible = false;
    // This holds when approval is required and the order is either taken or already approved. For
    // an open, approved order, save, delete and copy are switched off, but approve stays enabled
    // so the approval can be withdrawn.
    if (approvalRequired && !(open && !approved)) {
        if (!open) {
            v.messages << pomsg::referencedApproval();
            v.approveEnabled = false;
        }
        v.saveEnabled = false;
        v.deleteEnabled = false;
        v.copyEnabled = false;
    }
    if (flagSet(in.posted)) {
        v.messages << pomsg::posted();
        v.saveEnabled = false;
        v.deleteEnabled = false;
    }
    // A cancelled order is only shown: the number frame has told the user.
    if (v.state == PoState::Cancelled) {
        v.saveEnabled = false;
        v.deleteEnabled = false;
        v.approveVisible = v.approveEnabled = false;
        v.receiveVisible = false;
    }
}

} // namespace

PoStateView decideState(const PoStateInput& in) {
    PoStateView v = blankView(in);
    // The button and the action both decide on "Y": an order whose flag is
    // null or "N" is offered the approval.
    const bool approved = flagSet(in.approved);
    // The captions are set before the blank return, so a blank form gets them too.
    v.approveCaption = approved ? s("ยกเลิก Approved") : QStringLiteral("Approved");
    v.approveImage = approved ? 9 : 8;
    v.receiveCaption = flagSet(in.clear) ? s("ยกเลิกรับของ") : s("รับของ");
    v.receiveImage = flagSet(in.clear) ? 9 : 10;
    if (in.blank)
        return v;

    // Once the number has been processed, the number entry is locked.
    v.numberEnabled = false;
    if (in.isNew) {
        v.state = PoState::New;
        v.saveEnabled = in.rights.add;
        v.copyVisible = true;
        v.copyEnabled = !flagSet(in.clear);
    } else {
        decideStored(in, v);
    }
    // PR>1 and the requisition entries follow Save.
    v.requisitionEnabled = !in.foreign && v.saveEnabled;
    // Stored orders keep the sub type rule set by decideStored, which needs an empty sub type.
    if (in.isNew)
        v.subTypeEnabled = !in.foreign;
    return v;
}

// Example: local sub type " A ", monthly, a date in March gives "PO03-A". An invalid date gives
// month 12, so "PO12-A". A foreign order ignores the sub type and date.
QString numberDocCode(const PoKind& kind, const QString& subType, bool monthly, const QDate& date) {
    if (kind.foreign)
        return kind.printDocCode();
    if (!monthly)
        return QStringLiteral("PO-") + subType.trimmed();
    const int month = date.isValid() ? date.month() : 12;
    return QStringLiteral("PO%1-").arg(month, 2, 10, QLatin1Char('0')) + subType.trimmed();
}

namespace pomsg {
QString vendorMissing() {
    return s("กรุณาป้อนข้อมูลผู้จำหน่าย");
}
QString departmentMissing() {
    return s("ยังไม่กำหนดบริษัท");
}
QString rateMissing() {
    return s("ยังไม่ป้อนอัตราแลกเปลี่ยน");
}
QString projectMissing() {
    return s("ไม่ได้ป้อนรหัสโครงการในรายการสั่งซื้อ !!!!!");
}
QString workIdMissing() {
    return s("ไม่ได้ป้อนรหัสงานในรายการสั่งซื้อ !!!!!");
}
QString warehouseMissing() {
    return s("ไม่ได้ป้อนคลังสินค้าในรายการสั่งซื้อ !!!!!");
}
QString incomplete() {
    return s("บันทึกข้อมูลไม่ครบถ้วน !");
}
QString numberRequired() {
    return s("จะต้องป้อนเลขที่เอกสาร");
}
QString numberNotRunning() {
    return s("ท่านไม่ได้ป้อนเลขที่\rขณะนี้อยู่ในระบบเลขที่เอกสารไม่ Run อัตโนมัติ");
}
QString numberTaken() {
    return s("เลขที่เอกสารนี้ถูกใช้แล้ว");
}
QString referenced() {
    return s("รายการสั่งซื้ออ้างรับสินค้าแล้ว ไม่สามารถแก้ไขได้");
}
QString referencedApproval() {
    return s("PO ถูกอ้างไปแล้ว\rCan not Modify");
}
QString posted() {
    return s("ผ่านรายการเข้างบแล้วไม่สามารถแก้ไขได้");
}
QString cancelled() {
    return s("เอกสารถูกยกเลิกแล้ว");
}
QString approvedLocked() {
    return s("ใบสั่งซื้อได้รับการอนุมัติแล้ว ไม่สามารถแก้ไขได้");
}
QString deleteReason() {
    return s("สาเหตุการลบ");
}
} // namespace pomsg

} // namespace zelt::purchasing
