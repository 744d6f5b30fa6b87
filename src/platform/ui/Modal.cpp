/*
 * Sends every message box, input box and dialog exec through one process-wide handler pointer;
 * modal() gives the installed handler, or a static RealModal when none is installed. showMessage
 * passes each request to the observer first and to the handler second, so the observer sees every
 * message whichever handler answers. The shortcuts build a MessageRequest and return through
 * showMessage. A ScriptedModal installs itself when constructed and removes itself when destroyed
 * only if it is still current. UnattendedModal answers without showing anything and is installed
 * from the environment.
 */
#include "platform/ui/Modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QInputDialog>
#include <QPalette>

namespace zelt::ui {

namespace {

// The handler that shows real Qt boxes and dialogs and blocks in their modal loops.
class RealModal final : public ModalHandler {
public:
    QMessageBox::StandardButton message(const MessageRequest& r) override {
        QMessageBox box(r.parent);
        switch (r.kind) {
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageKind::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        // An empty title falls back to the application's name.
        box.setWindowTitle(r.title.isEmpty() ? QCoreApplication::applicationName() : r.title);
        box.setText(r.text);
        box.setStandardButtons(r.buttons);
        // NoButton leaves the choice of default button to QMessageBox.
        if (r.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(r.defaultButton);
        // Only the colours given replace the box's palette entries; the other keeps the style's.
        if (r.background.isValid() || r.foreground.isValid()) {
            QPalette pal = box.palette();
            if (r.background.isValid())
                pal.setColor(QPalette::Window, r.background);
            if (r.foreground.isValid())
                pal.setColor(QPalette::WindowText, r.foreground);
            box.setAutoFillBackground(true);
            box.setPalette(pal);
        }
        const int result = box.exec();
        // Escape or closing the box counts as the escape button (No or Cancel).
        return QMessageBox::StandardButton(result);
    }
    std::optional<QString> input(const InputRequest& r) override {
        bool ok = false;
        const QString text =
            QInputDialog::getText(r.parent, r.title, r.prompt, QLineEdit::Normal, r.value, &ok);
        // A cancelled box gives nullopt, while an accepted empty text gives an empty string, so
        // callers can tell the two apart.
        if (!ok)
            return std::nullopt;
        return text;
    }
    int exec(QDialog& dialog) override { return dialog.exec(); }
};

RealModal& realModal() {
    // A function-local static, built on first use and shared for the rest of the process.
    static RealModal m;
    return m;
}

// Null means the real handler; the pointer is never owned here.
ModalHandler* current = nullptr;
std::function<void(const MessageRequest&)> observer;

} // namespace

ModalHandler& modal() {
    return current ? *current : realModal();
}
void setModalHandler(ModalHandler* handler) {
    current = handler;
}
void setMessageObserver(std::function<void(const MessageRequest&)> o) {
    observer = std::move(o);
}

QMessageBox::StandardButton showMessage(const MessageRequest& request) {
    // The observer runs before the handler, so it gets the request even when the handler blocks or
    // answers without showing anything.
    if (observer)
        observer(request);
    return modal().message(request);
}

void showMessage(const QString& text, QWidget* parent) {
    MessageRequest r;
    r.text = text;
    r.parent = parent;
    showMessage(r);
}

void showError(const QString& text, QWidget* parent) {
    MessageRequest r;
    r.kind = MessageKind::Error;
    r.text = text;
    r.parent = parent;
    showMessage(r);
}

bool askYesNo(const QString& text, const QColor& background, const QColor& foreground, QWidget* parent) {
    MessageRequest r;
    r.kind = MessageKind::Question;
    r.text = text;
    r.buttons = QMessageBox::Yes | QMessageBox::No;
    r.background = background;
    r.foreground = foreground;
    r.parent = parent;
    // Only Yes counts as true; No, escape or a scripted answer other than Yes gives false.
    return showMessage(r) == QMessageBox::Yes;
}

std::optional<QString> inputBox(const QString& title, const QString& prompt, const QString& value,
                                QWidget* parent) {
    return modal().input({title, prompt, value, parent});
}

int execDialog(QDialog& dialog) {
    return modal().exec(dialog);
}

// ------------------------------------------------------------- ScriptedModal

ScriptedModal::ScriptedModal() {
    // Construction replaces whatever handler was current, so the most recently built instance
    // answers.
    setModalHandler(this);
}

ScriptedModal::~ScriptedModal() {
    // Removes itself only if still current, so destroying an older instance does not undo a newer
    // one's installation.
    if (&modal() == this)
        setModalHandler(nullptr);
}

QStringList ScriptedModal::texts() const {
    QStringList out;
    for (const MessageRequest& m : messages_)
        out << m.text;
    return out;
}

void ScriptedModal::clear() {
    answers_.clear();
    inputs_.clear();
    messages_.clear();
    inputRequests_.clear();
    dialogs_ = 0;
}

QMessageBox::StandardButton ScriptedModal::message(const MessageRequest& request) {
    messages_.push_back(request);
    // Queued answers are used one per message, in order; after that Yes when offered, else Ok, so
    // askYesNo with an empty queue returns true.
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    if (request.buttons & QMessageBox::Yes)
        return QMessageBox::Yes;
    return QMessageBox::Ok;
}

std::optional<QString> ScriptedModal::input(const InputRequest& request) {
    inputRequests_.push_back(request);
    if (!inputs_.isEmpty())
        return inputs_.takeFirst();
    // With no queued input the request's initial value comes back, as if accepted unchanged.
    return request.value;
}

QMessageBox::StandardButton UnattendedModal::message(const MessageRequest& r) {
    // The default button wins; otherwise the first of Cancel, No and Ok found in the buttons:
    // Yes|No gives No.
    if (r.defaultButton != QMessageBox::NoButton)
        return r.defaultButton;
    // The answer of a user who closes the box: the escape button.
    for (const auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (r.buttons.testFlag(b))
            return b;
    return QMessageBox::Ok;
}

int UnattendedModal::exec(QDialog&) {
    return QDialog::Rejected;
}

bool installUnattendedFromEnvironment() {
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only a
    // non-zero integer installs the handler.
    if (qEnvironmentVariableIntValue("ZELT_UNATTENDED") == 0)
        return false;
    // A static, so the installed pointer stays valid for the rest of the process.
    static UnattendedModal unattended;
    setModalHandler(&unattended);
    return true;
}

int ScriptedModal::exec(QDialog& dialog) {
    // Every dialog is counted, also when onDialog answers it; without a callback the dialog counts
    // as rejected.
    ++dialogs_;
    if (onDialog)
        return onDialog(dialog);
    return QDialog::Rejected;
}

} // namespace zelt::ui
