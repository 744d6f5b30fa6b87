/*
 * Exercises an in-memory data set through its record states: Browse, Edit and Insert. It covers
 * posting and cancelling, moving the cursor, events, searching, structure changes and converting
 * typed values. The LinesTable fixture opens a four-field table. add() appends and posts one row,
 * so each test starts in Browse. items() reads column 1 of every row by index, so it never moves
 * the cursor or posts an edit. Errors of every kind surface as DatabaseError, which the tests
 * catch to check the message and that nothing changed.
 */
#include "DataTestSupport.h"

#include "platform/data/MemoryTable.h"

using namespace Qt::StringLiterals;

namespace zelt::data {
namespace {

// An order-lines table as the forms build in memory.
class LinesTable : public ::testing::Test {
protected:
    // Field order matters: cell(r, 1) in items() relies on ItemCode being column 1, and the copy
    // check relies on DueDate being index 3.
    LinesTable() {
        t.addField(u"LineNo"_s, ValueKind::Int);
        t.addField(u"ItemCode"_s, ValueKind::Text, 20);
        t.addField(u"Qty"_s, ValueKind::Float);
        t.addField(u"DueDate"_s, ValueKind::Date);
        t.open();
    }

    // DueDate is left unset, and post() returns the table to Browse before the next row is added.
    void add(int lineNo, const QString& item, double qty = 1) {
        t.append();
        t.setValue(u"LineNo"_s, lineNo);
        t.setValue(u"ItemCode"_s, item);
        t.setValue(u"Qty"_s, qty);
        t.post();
    }

    QStringList items() {
        QStringList out;
        for (int r = 0; r < t.recordCount(); ++r)
            out << t.cell(r, 1).toString();
        return out;
    }

    MemoryTable t{u"Lines"_s};
};

TEST_F(LinesTable, EditPostAndCancel) {
    add(1, u"A"_s);
    add(2, u"B"_s);
    EXPECT_EQ(t.state(), DataSetState::Browse);

    t.first();
    t.edit();
    EXPECT_EQ(t.state(), DataSetState::Edit);
    t.setValue(u"ItemCode"_s, u"A2"_s);
    // While an edit is pending, oldValue keeps the value as it was read; cancel() puts that value
    // back.
    EXPECT_EQ(t.field(u"ItemCode"_s).oldValue().toString(), u"A"_s);
    t.cancel();
    EXPECT_EQ(t.state(), DataSetState::Browse);
    EXPECT_EQ(t.value(u"ItemCode"_s).toString(), u"A"_s);

    t.edit();
    t.setValue(u"ItemCode"_s, u"A3"_s);
    t.post();
    EXPECT_EQ(items(), (QStringList{u"A3"_s, u"B"_s}));

    // Cancelling an insert takes the new row away again.
    t.setRecNo(1);
    // insert() opens the new row at the cursor, so it takes position 1 and pushes B down;
    // cancelling removes it and leaves the cursor on B again.
    t.insert();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.recNo(), 1);
    t.setValue(u"ItemCode"_s, u"X"_s);
    t.cancel();
    EXPECT_EQ(items(), (QStringList{u"A3"_s, u"B"_s}));
    EXPECT_EQ(t.value(u"ItemCode"_s).toString(), u"B"_s);
}

TEST_F(LinesTable, SettingAFieldOutsideEditIsAnError) {
    add(1, u"A"_s);
    // A write in Browse throws and leaves the value untouched. After close(), reads and append()
    // throw too.
    EXPECT_THROW(t.setValue(u"ItemCode"_s, u"B"_s), DatabaseError);
    EXPECT_EQ(t.value(u"ItemCode"_s).toString(), u"A"_s);
    EXPECT_THROW(t.field(u"NoSuchField"_s), DatabaseError);
    t.close();
    EXPECT_THROW(t.value(u"ItemCode"_s), DatabaseError);
    EXPECT_THROW(t.append(), DatabaseError);
}

TEST_F(LinesTable, MovingAwayPostsThePendingEdit) {
    add(1, u"A"_s);
    add(2, u"B"_s);
    add(3, u"C"_s);
    int posts = 0;
    // afterPost counts posts, so each move can be checked to post the pending edit exactly once.
    t.afterPost = [&](DataSet&) { ++posts; };

    const std::pair<const char*, std::function<void()>> moves[] = {
        {"next", [&] { t.next(); }},
        {"prior", [&] { t.prior(); }},
        {"first", [&] { t.first(); }},
        {"last", [&] { t.last(); }},
        {"setRecNo", [&] { t.setRecNo(0); }},
        {"append", [&] { t.append(); }},
        {"next at the end", [&] { t.next(); }},
    };
    for (const auto& [what, move] : moves) {
        t.setRecNo(1);
        // This case starts on the last row, where next() cannot move, yet the pending edit must
        // still be posted.
        if (std::string(what) == "next at the end")
            t.last();
        t.edit();
        t.setValue(u"ItemCode"_s, QString::fromLatin1(what));
        const int at = t.recNo();
        posts = 0;
        move();
        EXPECT_EQ(posts, 1) << what;
        // The written value lands in the row where the edit began, even though the cursor has
        // since moved.
        EXPECT_EQ(t.cell(at, 1).toString(), QString::fromLatin1(what)) << what;
        // append() posts the edit and then leaves a new row in Insert; cancelling it lets the next
        // round start from Browse.
        if (t.state() == DataSetState::Insert)
            t.cancel();
        EXPECT_EQ(t.state(), DataSetState::Browse) << what;
    }
}

TEST_F(LinesTable, NewRecordAndFieldChangeEvents) {
    QStringList changed;
    // The row being added is already counted, so LineNo becomes 1 on the first append and 2 on the
    // insert that follows.
    t.onNewRecord = [](DataSet& ds) {
        ds.setValue(u"LineNo"_s, ds.recordCount());
        ds.setValue(u"Qty"_s, 1);
        ds.setValue(u"DueDate"_s, QDate(2026, 1, 15));
    };
    // Values set by onNewRecord fire onFieldChange just as user edits do, which is why LineNo, Qty
    // and DueDate come before ItemCode in the list.
    t.onFieldChange = [&](DataSet&, Field f) { changed << f.name(); };

    t.append();
    EXPECT_EQ(t.state(), DataSetState::Insert);
    EXPECT_EQ(t.value(u"LineNo"_s).toInt(), 1);
    EXPECT_EQ(t.field(u"DueDate"_s).asDate(), QDate(2026, 1, 15));
    t.setValue(u"ItemCode"_s, u"A"_s);
    t.post();
    t.insert();
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(t.value(u"LineNo"_s).toInt(), 2);
    t.post();
    EXPECT_EQ(changed, (QStringList{u"LineNo"_s, u"Qty"_s, u"DueDate"_s, u"ItemCode"_s, u"LineNo"_s, u"Qty"_s,
                                    u"DueDate"_s}));

    // Writing the value a field already holds is no change.
    changed.clear();
    ASSERT_TRUE(t.locate(u"ItemCode"_s, u"A"_s));
    t.edit();
    t.setValue(u"Qty"_s, 1.0);
    // Qty already holds 1, and the text "1" converts to that same value, so neither write raises
    // an event. The first null ItemCode is a change; the second null is not.
    t.setValue(u"Qty"_s, u"1"_s);
    t.setValue(u"ItemCode"_s, QVariant());
    t.setValue(u"ItemCode"_s, QVariant());
    t.post();
    EXPECT_EQ(changed, QStringList{u"ItemCode"_s});
}

TEST_F(LinesTable, BeforePostCanRefuseTheRow) {
    t.beforePost = [](DataSet& ds) {
        if (ds.field(u"ItemCode"_s).isNull())
            throw DatabaseError(u"Item code is required"_s);
    };
    t.append();
    t.setValue(u"LineNo"_s, 1);
    // A throwing beforePost leaves the row in Insert with its values, so it can be completed and
    // posted again.
    EXPECT_THROW(t.post(), DatabaseError);
    EXPECT_EQ(t.state(), DataSetState::Insert);
    t.setValue(u"ItemCode"_s, u"A"_s);
    t.post();
    EXPECT_EQ(items(), QStringList{u"A"_s});
}

TEST_F(LinesTable, WalkingWithEofVisitsEveryRowOnce) {
    QStringList seen;
    // On an empty table first() already reaches eof, so the loop body never runs.
    for (t.first(); !t.eof(); t.next())
        seen << t.value(u"ItemCode"_s).toString();
    EXPECT_TRUE(seen.isEmpty());
    add(1, u"A"_s);
    add(2, u"B"_s);
    add(3, u"C"_s);
    for (t.first(); !t.eof(); t.next())
        seen << t.value(u"ItemCode"_s).toString();
    EXPECT_EQ(seen, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    seen.clear();
    for (t.last(); !t.bof(); t.prior())
        seen << t.value(u"ItemCode"_s).toString();
    EXPECT_EQ(seen, (QStringList{u"C"_s, u"B"_s, u"A"_s}));

    // Deleting every row from the top, as forms clear a grid.
    t.first();
    // Each remove() moves the cursor to a remaining row. Once the last row is gone, eof holds and
    // recNo is -1.
    while (!t.isEmpty())
        t.remove();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), -1);
}

TEST_F(LinesTable, LocateComparesTextWithoutCase) {
    add(1, u"Abc"_s);
    add(2, u"xyz"_s, 2.5);
    add(3, u""_s);
    EXPECT_TRUE(t.locate(u"ItemCode"_s, u"XYZ"_s));
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_TRUE(t.locate(u"LineNo"_s, 1));
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_TRUE(t.locate(u"Qty"_s, 2.5));
    EXPECT_EQ(t.recNo(), 1);
    // Text must match whole, ignoring case, so "ab" does not find "Abc". A failed locate leaves
    // the cursor where it was (row 1).
    EXPECT_FALSE(t.locate(u"ItemCode"_s, u"ab"_s));
    EXPECT_EQ(t.recNo(), 1);
    // The empty string matches only the row whose ItemCode is empty.
    EXPECT_TRUE(t.locate(u"ItemCode"_s, u""_s));
    EXPECT_EQ(t.recNo(), 2);
}

TEST_F(LinesTable, MemoryTableStructureAndContent) {
    add(1, u"A"_s);
    // The structure cannot change while the table holds rows. emptyTable() removes the rows but
    // keeps the table open.
    EXPECT_THROW(t.addField(u"Extra"_s, ValueKind::Text), DatabaseError);
    t.emptyTable();
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isEmpty());
    add(2, u"B"_s);
    add(3, u"C"_s);

    MemoryTable copy(u"Copy"_s);
    // loadFrom copies the fields and rows and leaves the copy on its first row. Edits to the copy
    // do not reach t, as items() shows.
    copy.loadFrom(t);
    EXPECT_EQ(copy.recordCount(), 2);
    EXPECT_EQ(copy.fieldDef(3).kind, ValueKind::Date);
    EXPECT_EQ(copy.value(u"itemcode"_s).toString(), u"B"_s);
    copy.edit();
    copy.setValue(u"ItemCode"_s, u"changed"_s);
    copy.post();
    EXPECT_EQ(items(), (QStringList{u"B"_s, u"C"_s}));

    MemoryTable dup(u"Dup"_s);
    dup.addField(u"Code"_s, ValueKind::Text);
    // Field names are unique regardless of case; clearFields() drops the old definition so the
    // name can be added again.
    EXPECT_THROW(dup.addField(u"CODE"_s, ValueKind::Int), DatabaseError);
    dup.clearFields();
    dup.addField(u"CODE"_s, ValueKind::Int);
    dup.open();
    EXPECT_EQ(dup.fieldCount(), 1);
}

// A field is found by its name in any case, also after the structure
// changed under a name asked for before.
TEST(FieldNames, AreFoundAsTheStructureNowIs) {
    MemoryTable t(u"Names"_s);
    t.addField(u"Code"_s, ValueKind::Text);
    t.open();
    EXPECT_EQ(t.fieldIndex(u"code"_s), 0);
    EXPECT_EQ(t.fieldIndex(u"Name"_s), -1);
    // After the rebuild, "code" and "Code" resolve to the new index 1, not the index 0 they had
    // before.
    t.clearFields();
    t.addField(u"Name"_s, ValueKind::Text);
    t.addField(u"CODE"_s, ValueKind::Int);
    t.open();
    EXPECT_EQ(t.fieldIndex(u"Name"_s), 0);
    EXPECT_EQ(t.fieldIndex(u"code"_s), 1);
    EXPECT_EQ(t.fieldIndex(u"Code"_s), 1);
    EXPECT_FALSE(t.hasField(u"Qty"_s));
}

// Text typed into a typed field converts, or fails with the run-time's words.
struct Conversion {
    const char* field;
    QVariant input;
    QVariant expected; // invalid: the conversion must fail
    // This text must appear in the error message; the empty default is contained in any message.
    const char* error = "";
};

TEST_F(LinesTable, TextIntoTypedFieldsConvertsOrFails) {
    // Integers are trimmed, floats take only a decimal point, and dates accept d/m/yyyy or ISO but
    // no impossible day. A date-time keeps its date only.
    const Conversion cases[] = {
        {"LineNo", u" 42 "_s, 42},
        {"LineNo", u"abc"_s, {}, "is not a valid integer value"},
        {"LineNo", u"4.5"_s, {}, "is not a valid integer value"},
        {"Qty", u"12.5"_s, 12.5},
        {"Qty", u"12,5"_s, {}, "is not a valid floating point value"},
        {"DueDate", u"28/02/2026"_s, QDate(2026, 2, 28)},
        {"DueDate", u"2026-02-28"_s, QDate(2026, 2, 28)},
        {"DueDate", u"31/02/2026"_s, {}, "is not a valid date"},
        {"DueDate", u"2026-02-31"_s, {}, "is not a valid date"},
        {"DueDate", u"tomorrow"_s, {}, "is not a valid date"},
        {"DueDate", QDateTime(QDate(2026, 3, 1), QTime(10, 0)), QDate(2026, 3, 1)},
    };
    add(1, u"A"_s);
    for (const Conversion& c : cases) {
        const QString name = QString::fromLatin1(c.field);
        // Each case edits and then cancels, so nothing is posted and every case starts from the
        // row as added.
        t.edit();
        const QVariant before = t.value(name);
        if (c.expected.isValid()) {
            t.setValue(name, c.input);
            EXPECT_EQ(t.value(name), c.expected) << c.field << " " << c.input.toString().toStdString();
        } else {
            try {
                t.setValue(name, c.input);
                ADD_FAILURE() << c.field << " accepted " << c.input.toString().toStdString();
            } catch (const DatabaseError& e) {
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.error))) << e.message().toStdString();
                // A refused value must leave the field holding what it had before the attempt.
                EXPECT_EQ(t.value(name), before) << "the field changed although the value was refused";
            }
        }
        t.cancel();
    }
}

TEST_F(LinesTable, ReadingTextAsNumberOrDateFails) {
    add(1, u"abc"_s);
    add(2, u" 7 "_s);
    add(3, u"31/02/2026"_s);
    // The Field handle is fetched once, yet its reads follow the current record as setRecNo moves.
    const Field item = t.field(u"ItemCode"_s);
    t.setRecNo(0);
    EXPECT_THROW(item.asInteger(), DatabaseError);
    EXPECT_THROW(item.asFloat(), DatabaseError);
    EXPECT_THROW(item.asDate(), DatabaseError);
    t.setRecNo(1);
    // " 7 " is trimmed before converting, so text fields read as numbers when their content
    // allows.
    EXPECT_EQ(item.asInteger(), 7);
    EXPECT_EQ(item.asFloat(), 7.0);
    t.setRecNo(2);
    EXPECT_THROW(item.asDate(), DatabaseError);
    EXPECT_THROW(item.asDateTime(), DatabaseError);
    t.setRecNo(0);
    // Qty was posted as the default 1 by add(), and its text form has no decimal part.
    EXPECT_EQ(t.field(u"Qty"_s).asString(), u"1"_s);
    EXPECT_EQ(t.field(u"LineNo"_s).asString(), u"1"_s);
}

} // namespace
} // namespace zelt::data
