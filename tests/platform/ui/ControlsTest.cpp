/*
 * Tests the data-bound form controls against an in-memory header table: the edit, number, date,
 * check box, combo box, memo and lookup combo. The Controls fixture builds a nine-field table with
 * two rows and leaves the first row current. Each test adds controls to the form with add, drives
 * them with enter, typeText, leave or key and mouse clicks, and then checks both what the widget
 * shows and the data set's value and state. LookupCombo adds a second table that serves as the
 * list source for a key field. EventCounter lets a test check that a control never toggles its
 * read-only flag.
 */
#include "ControlsTestSupport.h"

#include "platform/ui/DbChoice.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNumberEdit.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QSignalSpy>

using namespace zelt;
using namespace zelt::ui;
using namespace zelt::ui::testing;
using data::DataSetState;
using data::ValueKind;

namespace {

// Counts the events of one type a widget receives.
class EventCounter : public QObject {
public:
    // Holds a reference to the caller's int, so that int must outlive the filter and stay
    // installed no longer than that.
    EventCounter(QEvent::Type type, int& count)
        : type_(type)
        , count_(count) {}
    // Adds one for each event of the chosen type and returns false, so the event still reaches the
    // widget as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == type_;
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
};

// A document header in memory: two rows, the first one current.
class Controls : public FormTest {
protected:
    // Row one fills every field. Row two leaves Amount, Qty, DocDate and Memoline null, which is
    // how the tests check that nulls show empty. Code's size of 10 is the limit the upper-case
    // test relies on.
    Controls() {
        hd.addField(QStringLiteral("Code"), ValueKind::Text, 10);
        hd.addField(QStringLiteral("Name"), ValueKind::Text, 40);
        hd.addField(QStringLiteral("Amount"), ValueKind::Float);
        hd.addField(QStringLiteral("Qty"), ValueKind::Int);
        hd.addField(QStringLiteral("DocDate"), ValueKind::Date);
        hd.addField(QStringLiteral("CanUseTax"), ValueKind::Text, 1);
        hd.addField(QStringLiteral("Price_IE"), ValueKind::Text, 1);
        hd.addField(QStringLiteral("TaxCode"), ValueKind::Int);
        hd.addField(QStringLiteral("Memoline"), ValueKind::Text);
        // The table is opened before any row is added.
        hd.open();
        addRow(hd, {{"Code", QStringLiteral("A001")},
                    {"Name", u8("สมชาย")},
                    {"Amount", 1234.5},
                    {"Qty", 3},
                    {"DocDate", QDate(2026, 3, 5)},
                    {"CanUseTax", QStringLiteral("Y")},
                    {"Price_IE", QStringLiteral("I")},
                    {"TaxCode", 1},
                    {"Memoline", u8("บรรทัดหนึ่ง")}});
        addRow(hd, {{"Code", QStringLiteral("B002")},
                    {"Name", QStringLiteral("Beta")},
                    {"CanUseTax", QStringLiteral("N")},
                    {"Price_IE", QStringLiteral("E")},
                    {"TaxCode", 2}});
        // Makes row one current, so every test starts on A001.
        hd.first();
    }

    // Texts and stored values pair by position: "I" is index 0 and "E" is index 1. The tests check
    // currentIndex against these.
    DbComboBox* priceCombo() {
        auto* c = add(new DbComboBox(&hd, QStringLiteral("Price_IE")));
        c->setItems({u8("ราคารวมภาษี"), u8("ราคาไม่รวมภาษี")}, {QStringLiteral("I"), QStringLiteral("E")});
        return c;
    }

    data::MemoryTable hd{QStringLiteral("QHd")};
};

// Every kind of control on one form, bound to the header.
struct AllControls {
    DbEdit* code;
    DbNumberEdit* amount;
    DbDateEdit* date;
    DbCheckBox* tax;
    DbComboBox* price;
    DbMemo* memo;
};

TEST_F(Controls, EveryControlShowsTheCurrentRowAndFollowsScrolling) {
    // One control of each kind, all bound to the same header, so one scroll or one setValue has to
    // reach all of them.
    AllControls c{add(new DbEdit(&hd, QStringLiteral("Code"))),
                  add(new DbNumberEdit(&hd, QStringLiteral("Amount"))),
                  add(new DbDateEdit(&hd, QStringLiteral("DocDate"))),
                  add(new DbCheckBox(u8("ภาษีขอคืนได้"), &hd, QStringLiteral("CanUseTax"))),
                  priceCombo(),
                  add(new DbMemo(&hd, QStringLiteral("Memoline")))};
    // With this format, 1234.5 shows as "1,234.50" away from editing.
    c.amount->setDisplayFormat(QStringLiteral("#,##0.00"));

    // Checks all six controls against one row. The price argument is the combo index, and the date
    // is shown as dd/MM/yyyy.
    auto expectRow = [&](const char* code, const char* amount, const char* date, bool tax, int price,
                         const char* memo) {
        EXPECT_EQ(c.code->text(), u8(code));
        EXPECT_EQ(c.amount->text(), u8(amount));
        EXPECT_EQ(c.date->text(), u8(date));
        EXPECT_EQ(c.tax->isChecked(), tax);
        EXPECT_EQ(c.price->currentIndex(), price);
        EXPECT_EQ(c.memo->toPlainText(), u8(memo));
    };
    {
        SCOPED_TRACE("first row");
        expectRow("A001", "1,234.50", "05/03/2026", true, 0, "บรรทัดหนึ่ง");
    }
    // The cursor moves only through the data set; nothing is called on the controls.
    hd.next();
    {
        SCOPED_TRACE("second row: nulls show empty");
        // B002's null Amount, DocDate and Memoline show empty. "N" leaves the box unticked and "E"
        // selects index 1.
        expectRow("B002", "", "", false, 1, "");
    }
    hd.prior();
    {
        SCOPED_TRACE("back");
        expectRow("A001", "1,234.50", "05/03/2026", true, 0, "บรรทัดหนึ่ง");
    }
    // A value the program sets is shown at once, and a cancel shows the old one.
    hd.edit();
    // Values the program sets in edit state appear in the controls before any post.
    hd.setValue(QStringLiteral("Code"), QStringLiteral("A009"));
    hd.setValue(QStringLiteral("CanUseTax"), QStringLiteral("N"));
    EXPECT_EQ(c.code->text(), QStringLiteral("A009"));
    EXPECT_FALSE(c.tax->isChecked());
    // Cancel puts back row one's stored values, and the controls follow.
    hd.cancel();
    EXPECT_EQ(c.code->text(), QStringLiteral("A001"));
    EXPECT_TRUE(c.tax->isChecked());
}

TEST_F(Controls, AClosedDataSetEmptiesAndLocksEveryControlUntilItIsOpenAgain) {
    AllControls c{add(new DbEdit(&hd, QStringLiteral("Code"))),
                  add(new DbNumberEdit(&hd, QStringLiteral("Amount"))),
                  add(new DbDateEdit(&hd, QStringLiteral("DocDate"))),
                  add(new DbCheckBox(u8("ภาษีขอคืนได้"), &hd, QStringLiteral("CanUseTax"))),
                  priceCombo(),
                  add(new DbMemo(&hd, QStringLiteral("Memoline")))};
    hd.close();
    // Held as DbControl so that canModify is checked the same way for every kind. The field name
    // labels any failure.
    const QList<DbControl*> all{c.code, c.amount, c.date, c.tax, c.price, c.memo};
    for (DbControl* control : all)
        EXPECT_FALSE(control->canModify()) << control->dataField().toStdString();
    EXPECT_EQ(c.code->text(), QString());
    EXPECT_EQ(c.date->text(), QString());
    EXPECT_FALSE(c.tax->isChecked());
    // A closed data set leaves the combo with no item at all, not the first one.
    EXPECT_EQ(c.price->currentIndex(), -1);
    EXPECT_EQ(c.memo->toPlainText(), QString());

    // The user cannot change any of them.
    enter(c.code);
    typeText(c.code, QStringLiteral("x"));
    EXPECT_EQ(c.code->text(), QString());
    QTest::mouseClick(c.tax, Qt::LeftButton);
    EXPECT_FALSE(c.tax->isChecked());
    enter(c.price);
    QTest::keyClick(c.price, Qt::Key_Down);
    EXPECT_EQ(c.price->currentIndex(), -1);
    leave();
    // None of the refused inputs tried to put the data set into edit.
    EXPECT_EQ(hd.state(), DataSetState::Inactive);

    // Reopening alone gives the controls back to the user.
    hd.open();
    for (DbControl* control : all)
        EXPECT_TRUE(control->canModify()) << control->dataField().toStdString();
}

TEST_F(Controls, ReadOnlyAndMissingFieldsRefuseTheUser) {
    auto* readOnly = add(new DbEdit(&hd, QStringLiteral("Code")));
    // A read-only edit still shows its field's value; it only refuses typing.
    readOnly->setReadOnly(true);
    auto* missing = add(new DbEdit(&hd, QStringLiteral("NoSuchField")));
    EXPECT_EQ(readOnly->text(), QStringLiteral("A001")) << "read-only still shows the field";
    EXPECT_EQ(missing->text(), QString());
    // Both edits are driven the same way, and neither may start an edit or write.
    for (DbEdit* e : {readOnly, missing}) {
        EXPECT_FALSE(e->canModify());
        enter(e);
        typeText(e, QStringLiteral("zz"));
        leave();
    }
    // Still Browse: no keystroke reached the data set.
    EXPECT_EQ(hd.state(), DataSetState::Browse);
    EXPECT_EQ(hd.value(QStringLiteral("Code")), QStringLiteral("A001"));
}

TEST_F(Controls, ObjectNameIsTheFieldNameUnlessTheProgramNamedTheControl) {
    auto* plain = add(new DbEdit(&hd, QStringLiteral("Code")));
    EXPECT_EQ(plain->objectName(), QStringLiteral("Code"));
    // The name came from the field, so it follows the new field.
    plain->setDataField(QStringLiteral("Name"));
    EXPECT_EQ(plain->objectName(), QStringLiteral("Name")) << "a name we gave follows the field";

    // Created unbound and named first, so that bind has to keep the program's name.
    auto* named = new DbEdit;
    named->setObjectName(QStringLiteral("EditCode"));
    named->bind(&hd, QStringLiteral("Code"));
    add(named);
    EXPECT_EQ(named->objectName(), QStringLiteral("EditCode"));
    // Finding plain under its new name shows the object name really changed.
    EXPECT_EQ(form.findChild<DbEdit*>(QStringLiteral("Name")), plain);
}

// ------------------------------------------------------------------- typing

TEST_F(Controls, TypingEditsTheDataSetAndWritesTheFieldWhenTheUserLeavesOrPressesEnter) {
    struct Case {
        const char* name;
        bool byEnter;
    };
    for (const Case& tc : {Case{"Enter", true}, Case{"Tab away", false}}) {
        SCOPED_TRACE(tc.name);
        // Each pass leaves the data set in Edit, so cancel puts back "สมชาย" before the next pass
        // starts.
        hd.cancel();
        auto* name = add(new DbEdit(&hd, QStringLiteral("Name")));
        enter(name);
        typeText(name, u8("นา"));
        EXPECT_EQ(hd.state(), DataSetState::Edit) << "the first key puts the data set into edit";
        EXPECT_EQ(hd.value(QStringLiteral("Name")), u8("สมชาย")) << "no write on a keystroke";
        EXPECT_TRUE(name->hasPendingEdit());
        typeText(name, u8("ย"));
        // Enter and moving the focus away are the two ways that must write the pending text.
        if (tc.byEnter)
            QTest::keyClick(name, Qt::Key_Return);
        else
            leave();
        EXPECT_EQ(hd.value(QStringLiteral("Name")), u8("นาย"));
        // The control only writes the field; posting is left to the program.
        EXPECT_EQ(hd.state(), DataSetState::Edit) << "the control never posts";
        EXPECT_FALSE(name->hasPendingEdit());
        // Deleted so that the next pass's edit is the only one bound to Name.
        delete name;
    }
}

TEST_F(Controls, TypingIntoAnEmptyDataSetAppendsTheRow) {
    auto* code = add(new DbEdit(&hd, QStringLiteral("Code")));
    // With no row left, the first keystroke has to append one.
    hd.emptyTable();
    enter(code);
    typeText(code, QStringLiteral("N1"));
    EXPECT_EQ(hd.state(), DataSetState::Insert);
    EXPECT_EQ(hd.recordCount(), 1);
    EXPECT_EQ(code->text(), QStringLiteral("N1")) << "the append keeps what was typed";
    leave();
    EXPECT_EQ(hd.value(QStringLiteral("Code")), QStringLiteral("N1"));
}

TEST_F(Controls, UpperCaseAndMaximumLengthApplyAsTheUserTypes) {
    struct Case {
        const char* name;
        bool upper;
        int maxLength;
        const char* typed;
        const char* stored;
    };
    // Upper case comes first, then the cut to the field size. "ab-ก12345678" has 12 characters and
    // becomes "AB-ก123456", the first 10, with the Thai letter unchanged. A maximum of 0 leaves
    // the field's size in force.
    const Case cases[] = {
        {"upper case, the field's size of 10", true, 0, "ab-ก12345678", "AB-ก123456"},
        {"as typed", false, 0, "aBc", "aBc"},
        {"a maximum set by the program", false, 3, "abcdef", "abc"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        hd.cancel();
        auto* code = add(new DbEdit(&hd, QStringLiteral("Code")));
        code->setUpperCase(tc.upper);
        code->setMaxLength(tc.maxLength);
        enter(code);
        typeText(code, u8(tc.typed));
        leave();
        EXPECT_EQ(hd.value(QStringLiteral("Code")), u8(tc.stored));
        delete code;
    }
}

TEST_F(Controls, EscapeBringsBackTheFieldsValue) {
    auto* code = add(new DbEdit(&hd, QStringLiteral("Code")));
    enter(code);
    typeText(code, QStringLiteral("ZZZ"));
    // Escape drops the typed text and shows the field's value again, so leaving afterwards writes
    // nothing new.
    QTest::keyClick(code, Qt::Key_Escape);
    EXPECT_EQ(code->text(), QStringLiteral("A001"));
    leave();
    EXPECT_EQ(hd.value(QStringLiteral("Code")), QStringLiteral("A001"));
}

TEST_F(Controls, WhatTheUserTypesSurvivesOtherFieldsChangingAndAnUpdateRecordWritesIt) {
    auto* code = add(new DbEdit(&hd, QStringLiteral("Code")));
    auto* name = add(new DbEdit(&hd, QStringLiteral("Name")));
    enter(code);
    typeText(code, QStringLiteral("ZZ"));
    // The data set is already in Edit from the typing. A change to another field must not replace
    // Code's pending text.
    hd.setValue(QStringLiteral("Name"), QStringLiteral("Changed")); // a handler of the form
    EXPECT_EQ(code->text(), QStringLiteral("ZZ"));
    EXPECT_EQ(name->text(), QStringLiteral("Changed"));

    // A save started by a shortcut: the focus is still in the edit.
    EXPECT_TRUE(updateRecord(hd));
    hd.post();
    EXPECT_EQ(hd.value(QStringLiteral("Code")), QStringLiteral("ZZ"));

    // The program setting the same field wins over the typing.
    typeText(code, QStringLiteral("Y"));
    // A program write to the field being typed in drops the pending "ZZY" and shows "P1".
    hd.setValue(QStringLiteral("Code"), QStringLiteral("P1"));
    EXPECT_EQ(code->text(), QStringLiteral("P1"));
    EXPECT_FALSE(code->hasPendingEdit());
}

TEST_F(Controls, AnEditShownAgainWithItsOwnTextKeepsTheUsersPlace) {
    auto* name = add(new DbEdit(&hd, QStringLiteral("Name")));
    enter(name);
    // Selects two characters from position 1, so the checks below can see whether the text was set
    // again.
    name->setSelection(1, 2);
    // Another field of the record changes, and its state with it.
    hd.edit();
    hd.setValue(QStringLiteral("Amount"), 99.0);
    EXPECT_EQ(name->text(), u8("สมชาย"));
    EXPECT_EQ(name->selectionStart(), 1);
    EXPECT_EQ(name->selectedText().size(), 2);
    // A text of its own replaces it as before.
    hd.setValue(QStringLiteral("Name"), QStringLiteral("Other"));
    EXPECT_EQ(name->text(), QStringLiteral("Other"));
    EXPECT_FALSE(name->hasSelectedText());
}

// A form reads its header again with the controls off (another order
// opened): each entry shows the record as it ends, once, and does not pass
// through blank and read-only on the way, each time laid out and painted.
TEST_F(Controls, ARecordReadAgainWithTheControlsOffIsShownOnceAsItEnds) {
    auto* name = add(new DbEdit(&hd, QStringLiteral("Name")));
    auto* code = add(new DbEdit(&hd, QStringLiteral("Code")));
    int accessChanges = 0;
    // Counts ReadOnlyChange events on the name edit. Blanking and locking on the way would show up
    // here.
    EventCounter counter(QEvent::ReadOnlyChange, accessChanges);
    name->installEventFilter(&counter);
    // The name ends as it began, so any textChanged would mean it passed through another text.
    QSignalSpy nameShown(name, &QLineEdit::textChanged);

    // While the controls are off, the close, open, new row, first and edit reach no widget.
    hd.disableControls();
    hd.close();
    hd.open();
    addRow(hd, {{"Code", QStringLiteral("C003")}, {"Name", u8("สมชาย")}});
    hd.first();
    hd.edit();
    EXPECT_EQ(code->text(), QStringLiteral("A001")) << "nothing shown while the controls are off";
    // Turning the controls back on shows the final record once.
    hd.enableControls();

    EXPECT_EQ(code->text(), QStringLiteral("C003"));
    EXPECT_EQ(name->text(), u8("สมชาย"));
    EXPECT_EQ(nameShown.count(), 0);
    EXPECT_EQ(accessChanges, 0);
    // The qualified call reads QLineEdit's own read-only flag.
    EXPECT_FALSE(name->QLineEdit::isReadOnly());

    // Closed with the controls off, the entries are closed when they come back.
    hd.disableControls();
    // Closed while off: on enabling, the entries must end empty and locked.
    hd.close();
    hd.enableControls();
    EXPECT_TRUE(name->QLineEdit::isReadOnly()) << "a closed record takes no typing";
    EXPECT_EQ(name->text(), QString());
}

TEST_F(Controls, PostingWritesWhatIsTypedOrStopsQuietlyWhenTheFieldRefusesIt) {
    auto* code = add(new DbEdit(&hd, QStringLiteral("Code")));
    auto* qty = add(new DbEdit(&hd, QStringLiteral("Qty")));
    enter(code);
    typeText(code, QStringLiteral("NEW"));
    // A post with the focus still in the edit writes the pending text first.
    hd.post(); // a save by shortcut, the focus still in the edit
    EXPECT_EQ(hd.value(QStringLiteral("Code")), QStringLiteral("NEW"));

    enter(qty);
    typeText(qty, QStringLiteral("x"));
    // "x" cannot go into the integer Qty. The message is shown, the post is aborted and the data
    // set stays in Edit.
    EXPECT_THROW(hd.post(), data::AbortError) << "the refusal was shown; the post must not go on silently";
    EXPECT_EQ(modal.lastText(), QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(hd.state(), data::DataSetState::Edit);
}

TEST_F(Controls, TextTheFieldCannotTakeIsRefusedThroughTheSeamAndKept) {
    auto* qty = add(new DbEdit(&hd, QStringLiteral("Qty")));
    enter(qty);
    typeText(qty, QStringLiteral("12a"));
    // Leaving with text the field refuses shows the message, keeps "12a", takes the focus back and
    // leaves Qty at 3.
    leave();
    EXPECT_EQ(modal.lastText(), QStringLiteral("'12a' is not a valid integer value"));
    EXPECT_EQ(qty->text(), QStringLiteral("12a"));
    EXPECT_TRUE(qty->hasFocus()) << "the edit takes the focus back";
    EXPECT_EQ(hd.value(QStringLiteral("Qty")), 3);

    // Clears the earlier message so the empty check below sees only this correction. Queued events
    // run before the next keys.
    modal.clear();
    QCoreApplication::processEvents();
    QTest::keyClick(qty, Qt::Key_End);
    // End then Backspace removes the "a", leaving "12" for Return to write.
    QTest::keyClick(qty, Qt::Key_Backspace);
    QTest::keyClick(qty, Qt::Key_Return);
    EXPECT_EQ(hd.value(QStringLiteral("Qty")), 12);
    EXPECT_TRUE(modal.messages().isEmpty());
}

TEST_F(Controls, MemoWritesWhenLeftAndKeepsItsLines) {
    auto* memo = add(new DbMemo(&hd, QStringLiteral("Memoline")));
    enter(memo);
    // Ctrl+End moves to the end of the text. Return in a memo starts a new line and writes
    // nothing.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, u8("บรรทัดสอง"));
    EXPECT_EQ(hd.state(), DataSetState::Edit);
    EXPECT_EQ(hd.value(QStringLiteral("Memoline")), u8("บรรทัดหนึ่ง"));
    leave();
    // Leaving writes the whole text, with the lines joined by "\n".
    EXPECT_EQ(hd.value(QStringLiteral("Memoline")), u8("บรรทัดหนึ่ง\nบรรทัดสอง"));
}

// ------------------------------------------------------------------ numbers

TEST_F(Controls, NumberEditShowsItsDisplayFormatAwayAndThePlainNumberWhileEditing) {
    auto* amount = add(new DbNumberEdit(&hd, QStringLiteral("Amount")));
    amount->setDisplayFormat(QStringLiteral("#,##0.00"));
    hd.edit();
    // Set and posted through the data set, so what follows is display only: 1234.567 shows as
    // "1,234.57" in the two-decimal format.
    hd.setValue(QStringLiteral("Amount"), 1234.567);
    hd.post();
    EXPECT_EQ(amount->text(), QStringLiteral("1,234.57"));
    EXPECT_TRUE(amount->alignment() & Qt::AlignRight);
    enter(amount);
    // While editing, the plain stored number is shown, unrounded.
    EXPECT_EQ(amount->text(), QStringLiteral("1234.567"));
    leave();
    EXPECT_EQ(amount->text(), QStringLiteral("1,234.57"));
    // Entering and leaving without typing must not start an edit.
    EXPECT_EQ(hd.state(), DataSetState::Browse) << "entering and leaving changes nothing";
    EXPECT_EQ(hd.value(QStringLiteral("Amount")), 1234.567) << "and never rounds the value";
}

TEST_F(Controls, NumberEditTakesOnlyNumbers) {
    struct Case {
        const char* typed;
        QVariant stored;
        const char* shown;
    };
    // "12a3" loses the letter and stores 123. "1,000" takes the comma as grouping and stores 1000.
    // An empty text stores null and shows empty.
    const Case cases[] = {
        {"-1234.567", -1234.567, "-1,234.57"},
        {"12a3", 123.0, "123.00"},
        {"1,000", 1000.0, "1,000.00"},
        {"", QVariant(), ""},
    };
    auto* amount = add(new DbNumberEdit(&hd, QStringLiteral("Amount")));
    amount->setDisplayFormat(QStringLiteral("#,##0.00"));
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.typed);
        enter(amount);
        // Select all and Delete clear the previous pass's text before the new text is typed.
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Delete);
        typeText(amount, u8(tc.typed));
        leave();
        EXPECT_EQ(hd.value(QStringLiteral("Amount")), tc.stored);
        EXPECT_EQ(amount->text(), u8(tc.shown));
    }
    // None of the cases above produced a message.
    EXPECT_TRUE(modal.messages().isEmpty());

    // A sign alone is no number: the run-time's message, the text kept.
    enter(amount);
    amount->selectAll();
    // The "-" replaces the selected text, leaving a sign alone.
    typeText(amount, QStringLiteral("-"));
    leave();
    EXPECT_EQ(modal.lastText(), QStringLiteral("'-' is not a valid floating point value"));
    EXPECT_EQ(amount->text(), QStringLiteral("-"));
    EXPECT_TRUE(amount->hasFocus());
}

TEST_F(Controls, NumberEditOfAnIntegerFieldTakesNoDecimals) {
    auto* qty = add(new DbNumberEdit(&hd, QStringLiteral("Qty")));
    enter(qty);
    qty->selectAll();
    // The point is not taken in an integer field, so "12.5" is stored as 125.
    typeText(qty, QStringLiteral("12.5"));
    leave();
    EXPECT_EQ(hd.value(QStringLiteral("Qty")), 125);
}

// -------------------------------------------------------------------- dates

TEST_F(Controls, DateEditReadsTypedTextAsTheRunTimeReadsDates) {
    struct Case {
        const char* typed;
        // An invalid stored value means the field must keep row one's 2026-03-05.
        QVariant stored; // invalid: unchanged
        const char* message;
    };
    // "1/2" has no year, so the expected date uses the current year.
    const int year = QDate::currentDate().year();
    // "26" is read as 2026. 31 February is refused with a message. "ab" cannot be typed, so the
    // field is unchanged and no message appears.
    const Case cases[] = {
        {"5/3/26", QDate(2026, 3, 5), ""},
        {"31/12/1999", QDate(1999, 12, 31), ""},
        {"1/2", QDate(year, 2, 1), ""},
        {"31/02/2026", QVariant(), "'31/02/2026' is not a valid date"},
        {"ab", QVariant(), ""}, // letters cannot be typed: nothing changes
    };
    auto* date = add(new DbDateEdit(&hd, QStringLiteral("DocDate")));
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.typed);
        // Cancel and clear reset the field and the message, so each case is checked on its own.
        hd.cancel();
        modal.clear();
        enter(date);
        date->selectAll();
        typeText(date, u8(tc.typed));
        leave();
        const QDate expected = tc.stored.isValid() ? tc.stored.toDate() : QDate(2026, 3, 5);
        EXPECT_EQ(hd.field(QStringLiteral("DocDate")).asDate(), expected);
        EXPECT_EQ(modal.lastText(), u8(tc.message));
        // A non-empty message marks a refused date.
        if (*tc.message) {
            EXPECT_EQ(date->text(), u8(tc.typed)) << "a refused date stays for the user to mend";
            EXPECT_TRUE(date->hasFocus());
        } else {
            // An accepted date, or an unchanged one, is shown again as dd/MM/yyyy, for example
            // "05/03/2026".
            EXPECT_EQ(date->text(), expected.toString(QStringLiteral("dd/MM/yyyy")));
        }
    }

    // An emptied date stores null.
    hd.cancel();
    enter(date);
    date->selectAll();
    // The date is emptied and Return writes it, which stores null.
    QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_TRUE(hd.field(QStringLiteral("DocDate")).isNull());
}

TEST_F(Controls, DateEditCalendarWritesTheChosenDate) {
    auto* date = add(new DbDateEdit(&hd, QStringLiteral("DocDate")));
    enter(date);
    // F4 opens the calendar as a child named "Calendar".
    QTest::keyClick(date, Qt::Key_F4);
    auto* calendar = date->findChild<QCalendarWidget*>(QStringLiteral("Calendar"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 5)) << "it opens on the field's date";
    // Emitting activated stands for the user's pick, which is written and shown at once.
    emit calendar->activated(QDate(2026, 4, 30));
    EXPECT_EQ(hd.field(QStringLiteral("DocDate")).asDate(), QDate(2026, 4, 30));
    EXPECT_EQ(date->text(), QStringLiteral("30/04/2026"));

    // Queued events run before the count below, which expects the first calendar to be gone.
    QCoreApplication::processEvents();
    date->setReadOnly(true);
    QTest::keyClick(date, Qt::Key_F4);
    EXPECT_EQ(date->findChildren<QCalendarWidget*>().size(), 0) << "no calendar while read-only";
}

// ------------------------------------------------------------------- lists

TEST_F(Controls, CheckBoxIsTickedOnlyByItsCheckedValue) {
    struct Case {
        QVariant stored;
        bool ticked;
    };
    // "Y" and "y" both tick, so the checked value is matched without regard to case. "N", "X",
    // empty and null leave the box unticked.
    const Case cases[] = {
        {QStringLiteral("Y"), true},  {QStringLiteral("y"), true}, {QStringLiteral("N"), false},
        {QStringLiteral("X"), false}, {QStringLiteral(""), false}, {QVariant(), false},
    };
    auto* box = add(new DbCheckBox(u8("ภาษีขอคืนได้"), &hd, QStringLiteral("CanUseTax")));
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.stored.toString().toStdString());
        hd.edit();
        hd.setValue(QStringLiteral("CanUseTax"), tc.stored);
        EXPECT_EQ(box->isChecked(), tc.ticked);
    }
}

TEST_F(Controls, CheckBoxWritesItsValuesAtOnce) {
    auto* box = add(new DbCheckBox(u8("ภาษีขอคืนได้"), &hd, QStringLiteral("CanUseTax")));
    // The form is shown before a mouse click is sent.
    show();
    // Row one holds "Y", so the click unticks the box, writes "N" and starts an edit.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(hd.value(QStringLiteral("CanUseTax")), QStringLiteral("N"));
    EXPECT_EQ(hd.state(), DataSetState::Edit);
    hd.post();
    // After this, Space on the unticked box writes "T" and ticks it, so the first argument is the
    // ticked value.
    box->setValues(QStringLiteral("T"), QStringLiteral("F"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(hd.value(QStringLiteral("CanUseTax")), QStringLiteral("T"));
    EXPECT_TRUE(box->isChecked());

    // Read-only: a click changes neither the box nor the field.
    box->setReadOnly(true);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(hd.value(QStringLiteral("CanUseTax")), QStringLiteral("T"));
}

TEST_F(Controls, ComboBoxShowsTheItemOfTheStoredValueAndStoresTheChosenOne) {
    struct Case {
        QVariant stored;
        int index;
    };
    // "e" finds "E" without regard to case. An unknown value or null selects no item.
    const Case cases[] = {
        {QStringLiteral("I"), 0},  {QStringLiteral("E"), 1}, {QStringLiteral("e"), 1},
        {QStringLiteral("X"), -1}, {QVariant(), -1},
    };
    auto* price = priceCombo();
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.stored.toString().toStdString());
        hd.edit();
        hd.setValue(QStringLiteral("Price_IE"), tc.stored);
        EXPECT_EQ(price->currentIndex(), tc.index);
    }
    // Cancel brings back "I", which is the first item.
    hd.cancel();
    EXPECT_EQ(price->currentText(), u8("ราคารวมภาษี"));

    enter(price);
    QSignalSpy written(price, &DbComboBox::choiceWritten);
    // Down moves from index 0 to index 1. It writes "E" at once, and choiceWritten fires once.
    QTest::keyClick(price, Qt::Key_Down);
    EXPECT_EQ(hd.value(QStringLiteral("Price_IE")), QStringLiteral("E"));
    EXPECT_EQ(hd.state(), DataSetState::Edit);
    EXPECT_EQ(written.count(), 1);

    // Items without values store their texts.
    auto* name = add(new DbComboBox(&hd, QStringLiteral("Name")));
    name->setItems({u8("เงินสด"), u8("เช็ค")});
    // The stored name "สมชาย" matches no item, so no item is selected.
    EXPECT_EQ(name->currentIndex(), -1) << "a name that is no item";
    enter(name);
    // From no item, Down selects the first one. Having no values, it stores its own text.
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(hd.value(QStringLiteral("Name")), u8("เงินสด"));
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(hd.value(QStringLiteral("Name")), u8("เช็ค"));
}

class LookupCombo : public Controls {
protected:
    LookupCombo() {
        tax.addField(QStringLiteral("Id"), ValueKind::Int);
        tax.addField(QStringLiteral("Code"), ValueKind::Text, 10);
        tax.addField(QStringLiteral("Rate"), ValueKind::Float);
        tax.open();
        addRow(tax, {{"Id", 1}, {"Code", QStringLiteral("V7")}, {"Rate", 7.0}});
        addRow(tax, {{"Id", 2}, {"Code", QStringLiteral("V0")}, {"Rate", 0.0}});
        addRow(tax, {{"Id", 3}, {"Code", QStringLiteral("NV")}, {"Rate", 0.0}});
        tax.first();
        // The key field TaxCode is looked up by Id. The list fields are separated by ";", and Code
        // is the one shown. Row one's key 1 shows V7 and row two's key 2 shows V0.
        list = add(new DbLookupCombo(&hd, QStringLiteral("TaxCode")));
        list->setListSource(&tax, QStringLiteral("Id"), QStringLiteral("Code;Rate"));
    }

    data::MemoryTable tax{QStringLiteral("QTax")};
    DbLookupCombo* list = nullptr;
};

TEST_F(LookupCombo, ShowsTheListRowOfTheStoredKey) {
    EXPECT_EQ(list->currentText(), QStringLiteral("V7"));
    EXPECT_EQ(list->listValue(QStringLiteral("Rate")), 7.0);
    hd.next();
    EXPECT_EQ(list->currentText(), QStringLiteral("V0"));
    EXPECT_EQ(list->count(), 3);
    // Both list fields appear as columns in the open list.
    EXPECT_EQ(list->view()->model()->columnCount(), 2) << "code and rate in the open list";

    hd.edit();
    // A key missing from the list gives no item and a null Rate.
    hd.setValue(QStringLiteral("TaxCode"), 99);
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_TRUE(list->listValue(QStringLiteral("Rate")).isNull());
}

TEST_F(LookupCombo, StoresTheKeyOfTheChosenRowWithoutMovingTheList) {
    QSignalSpy chosen(list, &DbLookupCombo::keyChosen);
    enter(list);
    // Two Downs from key 1 store key 2 and then key 3, and keyChosen fires for each.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(hd.value(QStringLiteral("TaxCode")), 3);
    EXPECT_EQ(list->currentText(), QStringLiteral("NV"));
    EXPECT_EQ(hd.state(), DataSetState::Edit);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.last().at(0), 3);
    // Choosing reads the list without moving the tax table's own cursor.
    EXPECT_EQ(tax.recNo(), 0) << "the shared list keeps its current row";

    list->setAllowNull(true);
    // Only after setAllowNull does Delete clear the key to null.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_TRUE(hd.field(QStringLiteral("TaxCode")).isNull());
    EXPECT_EQ(list->currentIndex(), -1);
}

TEST_F(LookupCombo, FollowsTheListWhenItIsReadAgain) {
    data::MemoryTable other;
    other.addField(QStringLiteral("Id"), ValueKind::Int);
    other.addField(QStringLiteral("Code"), ValueKind::Text, 10);
    other.addField(QStringLiteral("Rate"), ValueKind::Float);
    other.open();
    addRow(other, {{"Id", 5}, {"Code", QStringLiteral("V10")}, {"Rate", 10.0}});
    addRow(other, {{"Id", 1}, {"Code", QStringLiteral("V7N")}, {"Rate", 7.0}});
    // The list is reloaded with ids 5 and 1, so key 1 is now found in the second row, V7N.
    tax.loadFrom(other);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("V7N")) << "key 1 is now the second row";
    // Closing the list source clears the selection but leaves the stored key as it was.
    tax.close();
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(hd.value(QStringLiteral("TaxCode")), 1) << "the bound field is not touched";
}

} // namespace
