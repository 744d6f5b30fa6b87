/*
 * Provides a one-line edit and a multi-line memo bound to a field through DbControl. Typing only
 * marks the field as being edited by the user (link().beginUserEdit); the text is converted and
 * written by commit(), which runs on Enter or when the control is left. DbEdit remembers in
 * shownText_ the text it last showed for the field, so commit() can tell a real change from a
 * typed-and-undone one. Conversion uses the field definition's kind, and a failed conversion is
 * refused and keeps the typed text.
 */
#include "platform/ui/DbEdit.h"

#include "platform/format/Convert.h"
#include "platform/ui/EventGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace zelt::ui {

namespace {

// The largest length QLineEdit takes, its own default.
constexpr int NoMaxLength = 32767;

} // namespace

// ------------------------------------------------------------------ DbEdit

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent)
    , DbControl(static_cast<QWidget&>(*this)) {
    // QLineEdit emits textEdited only for user edits, not for setText, so showing a value never
    // starts a user edit.
    connect(this, &QLineEdit::textEdited, this, &DbEdit::onTextEdited);
    updateAccess();
}

DbEdit::DbEdit(data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbEdit(parent) {
    bind(ds, fieldName);
}

void DbEdit::setUpperCase(bool on) {
    upperCase_ = on;
}

void DbEdit::setMaxLength(int n) {
    // A negative length is stored as 0, which means the limit is taken from the field size.
    maxLength_ = qMax(0, n);
    updateAccess();
}

QString DbEdit::textFromValue(const QVariant& value) const {
    return data::variantToString(value);
}

QVariant DbEdit::valueFromText(const QString& text) const {
    if (text.isEmpty())
        return {};
    // The field's own conversion, so that its kind decides what text it takes.
    return data::coerceValue(text, link().fieldDef().kind);
}

void DbEdit::showValue() {
    // The text is remembered here so that commit() can compare the edit's text against it.
    shownText_ = textFromValue(link().value());
    showText(shownText_);
}

void DbEdit::showText(const QString& text) {
    // When the user has typed, the text is set again even if it happens to match.
    if (isModified() || text != QLineEdit::text())
        setText(text);
    setModified(false);
}

void DbEdit::updateAccess() {
    // Every change of the record's state comes here: a length or access
    // set to what it is would set the text again.
    const bool readOnly = !canModify();
    if (QLineEdit::isReadOnly() != readOnly)
        QLineEdit::setReadOnly(readOnly);
    int n = maxLength_;
    if (n == 0) {
        const data::FieldDef def = link().fieldDef();
        // For example, a Text field of size 10 gives a limit of 10, while a number field, or a
        // text field of size 0, gets the widget default.
        n = def.kind == data::ValueKind::Text && def.size > 0 ? def.size : NoMaxLength;
    }
    if (QLineEdit::maxLength() != n)
        QLineEdit::setMaxLength(n);
}

void DbEdit::onTextEdited() {
    guardEvent([&] {
        if (upperCase_) {
            const QString upper = text().toUpper();
            if (upper != text()) {
                const int pos = cursorPosition();
                // The capitalised text is cut to the current length limit, and the cursor is kept
                // where it was unless the text has become shorter.
                setText(upper.left(QLineEdit::maxLength()));
                setCursorPosition(qMin(pos, int(text().size())));
            }
        }
        try {
            link().beginUserEdit();
        } catch (...) {
            // If the field refuses the edit, its value is shown again before the error is passed
            // on to guardEvent.
            showValue();
            throw;
        }
    });
}

void DbEdit::enterText(const QString& text) {
    if (!canModify())
        return;
    // setText does not emit textEdited, so the user edit is started explicitly on the next line.
    setText(upperCase_ ? text.toUpper() : text);
    link().beginUserEdit();
}

bool DbEdit::commit() {
    if (!link().pending())
        return true;
    // For example, if the field shows "12" and the user types "123" then deletes the "3", the text
    // equals shownText_ and nothing is written.
    if (text() == shownText_) {
        // Typed and taken back: nothing to write.
        link().showCurrent();
        return true;
    }
    QVariant v;
    try {
        // A text that cannot be converted is refused with the error's message, and false is
        // returned, leaving the text in the edit.
        v = valueFromText(text());
    } catch (const format::ConversionError& e) {
        refuseValue(e.message());
        return false;
    } catch (const data::DatabaseError& e) {
        refuseValue(e.message());
        return false;
    }
    link().write(v);
    return true;
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
    guardEvent([&] {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // If the commit fails, the text is selected and the key is consumed so that it goes no
            // further; if it succeeds, the key passes on to the QLineEdit handler.
            if (!commit()) {
                selectAll();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            // Escape is consumed only when it has a typed change to undo; otherwise it goes on.
            if (link().pending()) {
                link().showCurrent();
                selectAll();
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
        QLineEdit::keyPressEvent(event);
    });
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
    guardEvent([&] {
        QLineEdit::focusOutEvent(event);
        // Commits only for the focus reasons leavesControl accepts; a refused value takes the
        // focus back.
        if (leavesControl(event->reason()) && !commit())
            regainFocus();
    });
}

// ------------------------------------------------------------------ DbMemo

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , DbControl(static_cast<QWidget&>(*this)) {
    // setPlainText also emits textChanged, so showing_ keeps a value shown by the program from
    // starting a user edit.
    connect(this, &QPlainTextEdit::textChanged, this, guarded([this] {
                if (showing_)
                    return;
                try {
                    link().beginUserEdit();
                } catch (...) {
                    showValue();
                    throw;
                }
            }));
    updateAccess();
}

DbMemo::DbMemo(data::DataSet* ds, const QString& fieldName, QWidget* parent)
    : DbMemo(parent) {
    bind(ds, fieldName);
}

void DbMemo::showValue() {
    showing_ = true;
    setPlainText(data::variantToString(link().value()));
    showing_ = false;
}

void DbMemo::updateAccess() {
    QPlainTextEdit::setReadOnly(!canModify());
}

bool DbMemo::commit() {
    if (!link().pending())
        return true;
    const QString text = toPlainText();
    // An empty memo stores null. The memo's commit never refuses, so leaving the memo never takes
    // the focus back.
    link().write(text.isEmpty() ? QVariant() : QVariant(text));
    return true;
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    guardEvent([&] {
        QPlainTextEdit::focusOutEvent(event);
        if (leavesControl(event->reason()))
            commit();
    });
}

} // namespace zelt::ui
