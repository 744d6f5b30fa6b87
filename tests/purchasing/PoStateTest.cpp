// The states of an order and what each allows, decided from the header's
// flags, the user's rights and the approval setting; and the numbering
// codes of new orders.
#include "purchasing/PoState.h"
#include "purchasing/PoStatements.h"

#include <gtest/gtest.h>

namespace zelt::purchasing {
namespace {

// This converts UTF-8 literals, so the Thai captions and messages compare as written.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// One row: the order as opened, and what the form then offers, written as
// letters: S save, D delete, c copy shown, C copy enabled, a approve shown,
// A approve enabled, P print enabled.
struct Row {
    const char* what;
    PoStateInput in;
    PoState state;
    // The letters must follow the order in which allowed() emits them: S, D, c, C, a, A, P.
    const char* allows;
    QStringList messages;
};

// A stored foreign order in which the user holds all four rights. The three flags are given as
// text, and poApproved defaults to "N".
PoStateInput stored(const char* clear, const char* approved, const char* poApproved = "N") {
    PoStateInput in;
    in.foreign = true;
    in.clear = u(clear);
    in.approved = u(approved);
    in.poApproved = u(poApproved);
    in.rights = {true, true, true, true};
    return in;
}

// The input is taken by value, changed and returned, so each row can build its case in one
// expression, and calls can nest.
template <typename F> PoStateInput with(PoStateInput in, F change) {
    change(in);
    return in;
}

// The letters are emitted in a fixed order, so two views with the same switches always give the
// same string.
QString allowed(const PoStateView& v) {
    QString out;
    const std::pair<char, bool> flags[] = {
        {'S', v.saveEnabled},    {'D', v.deleteEnabled},  {'c', v.copyVisible}, {'C', v.copyEnabled},
        {'a', v.approveVisible}, {'A', v.approveEnabled}, {'P', v.printEnabled}};
    for (const auto& [letter, on] : flags)
        if (on)
            out += QLatin1Char(letter);
    return out;
}

TEST(PoStates, WhatEachStateAllows) {
    const QString referenced = u("รายการสั่งซื้ออ้างรับสินค้าแล้ว ไม่สามารถแก้ไขได้");
    const QString approval = u("PO ถูกอ้างไปแล้ว\rCan not Modify");
    const QString posted = u("ผ่านรายการเข้างบแล้วไม่สามารถแก้ไขได้");
    // A blank form is also marked foreign, so the sub type and requisition checks below hold for
    // it too.
    auto blank = [](PoStateInput& i) {
        i.blank = true;
        i.foreign = true;
    };
    auto isNew = [](PoStateInput& i) { i.isNew = true; };
    // clang-format off
    const Row rows[] = {
        {"blank", with(PoStateInput{}, blank), PoState::Blank, "", {}},
        {"new", with(stored("", ""), isNew), PoState::New, "ScC", {}},
        {"new without the add right", with(with(stored("", ""), isNew), [](PoStateInput& i) { i.rights.add = false; }),
         PoState::New, "cC", {}},
        {"stored, waiting for approval", stored("N", "N"), PoState::Stored, "SDaAP", {}},
        {"stored, null flags", stored("", ""), PoState::Stored, "SDaAP", {}},
        {"stored without modify and delete rights",
         with(stored("N", "N"), [](PoStateInput& i) { i.rights.modify = i.rights.remove = false; }),
         PoState::Stored, "aAP", {}},
        {"stored, approval not required", stored("N", "Y", "Y"), PoState::Stored, "SDP", {}},
        {"approved", stored("N", "Y"), PoState::Approved, "aAP", {}},
        {"approved, user without the approve right",
         with(stored("N", "Y"), [](PoStateInput& i) { i.rights.approve = false; }), PoState::Approved, "P", {}},
        {"referenced", stored("Y", "Y"), PoState::Referenced, "P", {referenced, approval}},
        {"partly received, approval not required", stored("P", "N", "Y"), PoState::Referenced, "P", {referenced}},
        {"lines taken by an import", with(stored("N", "N"), [](PoStateInput& i) { i.linesReferenced = true; }),
         PoState::Referenced, "P", {referenced, approval}},
        {"posted", with(stored("N", "N"), [](PoStateInput& i) { i.posted = u("Y"); }), PoState::Posted, "aAP",
         {posted}},
        {"cancelled", with(stored("N", "N"), [](PoStateInput& i) { i.delFlag = u("Y"); }), PoState::Cancelled, "P",
         {}},
        {"TOBARKELN prints approved orders only",
         with(stored("N", "N", "Y"), [](PoStateInput& i) { i.receivesByHand = true; }), PoState::Stored, "SD", {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        // The row's description is attached to every failure inside this iteration.
        SCOPED_TRACE(r.what);
        const PoStateView v = decideState(r.in);
        EXPECT_EQ(v.state, r.state);
        EXPECT_EQ(allowed(v), QString::fromLatin1(r.allows));
        EXPECT_TRUE(v.printVisible);
        EXPECT_EQ(v.messages, r.messages);
        // The number is editable only on a blank form.
        EXPECT_EQ(v.numberEnabled, r.in.blank);
        EXPECT_FALSE(v.subTypeEnabled) << "foreign orders have no sub type";
        EXPECT_FALSE(v.requisitionEnabled) << "nor requisitions";
        // The caption and the action both read "Y".
        EXPECT_EQ(v.approveCaption, flagSet(r.in.approved) ? u("ยกเลิก Approved") : u("Approved"));
    }
}

TEST(PoStates, LocalOrdersOfferSubTypeAndRequisitionsWhileTheyMayBeSaved) {
    PoStateInput in = stored("N", "N");
    in.foreign = false;
    // A local order being saved may change its sub type and requisitions, while its sub type is
    // null.
    in.subTypeNull = true;
    PoStateView v = decideState(in);
    EXPECT_TRUE(v.subTypeEnabled);
    EXPECT_TRUE(v.requisitionEnabled);
    // Setting clear to "Y" makes the order referenced, and both boxes lock.
    in.clear = u("Y");
    in.subTypeNull = false;
    v = decideState(in);
    EXPECT_FALSE(v.subTypeEnabled);
    EXPECT_FALSE(v.requisitionEnabled);
    // Even on that locked order, receiving by hand shows the received label and a caption to undo
    // the receipt.
    in.receivesByHand = true;
    v = decideState(in);
    EXPECT_TRUE(v.receivedLabelVisible);
    EXPECT_EQ(v.receiveCaption, u("ยกเลิกรับของ"));
}

// Foreign orders always get FRPO-P, whatever the sub type or month setting. Local orders get PO-
// plus the trimmed sub type, and monthly numbering puts the two-digit month in between. A null
// date gives month 12.
TEST(PoNumbering, CodeOfANewOrder) {
    PoKind foreign;
    foreign.foreign = true;
    PoKind local;
    struct Case {
        const PoKind& kind;
        const char* subType;
        bool monthly;
        QDate date;
        const char* code;
    };
    const Case cases[] = {
        {foreign, "", false, QDate(2026, 3, 5), "FRPO-P"},
        {foreign, "EP", true, QDate(2026, 3, 5), "FRPO-P"},
        {local, "EP", false, QDate(2026, 3, 5), "PO-EP"},
        {local, "EP", true, QDate(2026, 3, 5), "PO03-EP"},
        {local, " EP ", true, QDate(2026, 11, 30), "PO11-EP"},
        {local, "EP", true, QDate(), "PO12-EP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberDocCode(c.kind, u(c.subType), c.monthly, c.date), u(c.code)) << c.code;
}

} // namespace
} // namespace zelt::purchasing
