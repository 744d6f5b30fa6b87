/*
 * Implements the code-field frame. The constructor builds the caption, search button and required
 * mark, and setCodeEdit later lays them out around the edit a subclass supplies. The application's
 * focusChanged signal tracks when the focus crosses the frame's border inside its window; on each
 * crossing the button is enabled or disabled, FrameEnter or FrameExit runs, and then the signal is
 * sent. F5 and the button both reach BtSearchClick, which runs OnSearch or openSearch and passes
 * the choice to putCode. The lookup frame adds a DbIdLookup over a table, its refusal message, and
 * refuseCode, which clears both the edit and the stored id.
 */
#include "lookup/Fa_CodeFrame.h"

#include "platform/data/DataSet.h"
#include "platform/ui/Actions.h"
#include "platform/ui/DbIdLookup.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Modal.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

namespace zelt::lookup {

TFaCodeFrame::TFaCodeFrame(QWidget* parent)
    : QFrame(parent)
    , EditLabel(new QLabel(this))
    , BtSearch(new QToolButton(this))
    , LbRequired(new QLabel(QStringLiteral("*"), this))
    , LbName(nullptr)
    , layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(4);
    EditLabel->setObjectName(QStringLiteral("EditLabel"));
    EditLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BtSearch->setObjectName(QStringLiteral("BtSearch"));
    BtSearch->setIcon(ui::actionImage(ui::ActionImage::Search, 16));
    BtSearch->setAutoRaise(true);
    BtSearch->setCursor(Qt::PointingHandCursor);
    // The focus stays in the edit while the button is clicked: the button
    // works only while the focus is in the frame.
    BtSearch->setFocusPolicy(Qt::NoFocus);
    BtSearch->setToolTip(QString::fromUtf8("ค้นหา (F5)"));
    // Disabled until focusChanged sees the focus arrive inside; BtSearchClick also returns while
    // the button is disabled.
    BtSearch->setEnabled(false);
    LbRequired->setObjectName(QStringLiteral("LbRequired"));
    LbRequired->setStyleSheet(QStringLiteral("color: red"));
    LbRequired->hide();
    connect(BtSearch, &QToolButton::clicked, this, ui::guarded(this, &TFaCodeFrame::BtSearchClick));
    // Every focus change in the application reaches each frame, and focusChanged keeps only
    // changes inside this frame's window.
    connect(qApp, &QApplication::focusChanged, this, ui::guarded(this, &TFaCodeFrame::focusChanged));
}

TFaCodeFrame::~TFaCodeFrame() = default;

bool TFaCodeFrame::english() {
    return shell::englishUser();
}

void TFaCodeFrame::setCodeEdit(QWidget* edit, bool withDescription) {
    edit_ = edit;
    // The filter sees the edit's F5 before the edit itself does.
    edit->installEventFilter(this);
    // Focus given to the frame passes on to the edit.
    setFocusProxy(edit);
    layout_->addWidget(EditLabel);
    layout_->addWidget(edit);
    layout_->addWidget(BtSearch);
    layout_->addWidget(LbRequired);
    if (withDescription) {
        LbName = new QLabel(QStringLiteral("-"), this);
        LbName->setObjectName(QStringLiteral("LbName"));
        layout_->addWidget(LbName, 1);
    } else {
        layout_->addStretch(1);
    }
    // Defaults for every frame; subclasses call setEditWidth again afterwards, as the date and
    // number frames do.
    setCaptionWidth(90);
    setEditWidth(14);
}

void TFaCodeFrame::setEditWidth(int characters) {
    if (!edit_)
        return;
    // Zero or a negative count removes the fixed width and gives the edit the spare room, as the
    // remark frame's setEditWidth(0) does.
    if (characters <= 0) {
        edit_->setMinimumWidth(0);
        edit_->setMaximumWidth(QWIDGETSIZE_MAX);
        layout_->setStretchFactor(edit_, 1);
        return;
    }
    // Room for that many digits or capitals of a code, and the edit's own
    // button (the calendar of a date).
    edit_->setFixedWidth(edit_->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 32);
}

void TFaCodeFrame::setCaptionWidth(int pixels) {
    EditLabel->setMinimumWidth(pixels);
}

void TFaCodeFrame::setCaption(const QString& text) {
    EditLabel->setText(text);
}

QString TFaCodeFrame::caption() const {
    return EditLabel->text();
}

void TFaCodeFrame::setRequired(bool on) {
    LbRequired->setVisible(on);
}

void TFaCodeFrame::BtSearchClick() {
    // Does nothing without an edit, while a search is already open (a second F5 or click), or
    // while the focus is outside the frame.
    if (!edit_ || searching_ || !BtSearch->isEnabled())
        return;
    std::optional<QString> chosen;
    {
        // searching_ goes back to false when the block ends, even if the search throws.
        QScopedValueRollback<bool> guard(searching_, true);
        chosen = OnSearch ? OnSearch() : openSearch();
    }
    // The edit may be destroyed while the modal search runs; edit_ is a QPointer and is null then.
    if (!edit_)
        return;
    if (chosen) {
        putCode(*chosen);
        // Emitted after putCode, so a listener finds the code already in the edit.
        emit codeChosen(*chosen);
    }
    edit_->setFocus(Qt::OtherFocusReason);
}

bool TFaCodeFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare F5 is taken; Shift+F5 or Ctrl+F5 go on to the edit.
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            // Queued: the edit finishes its own key handling first.
            QTimer::singleShot(0, this, ui::guarded(this, &TFaCodeFrame::BtSearchClick));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TFaCodeFrame::focusChanged(QWidget* old, QWidget* now) {
    Q_UNUSED(old);
    // Another window taking the focus for a while (the search, a message) is
    // not leaving the frame.
    if (!now || now->window() != window())
        return;
    // The frame counts as inside when it or any widget within it has the focus.
    const bool inside = now == this || isAncestorOf(now);
    // Only a crossing of the border acts; moving between the frame's own widgets sends nothing.
    if (inside == inside_)
        return;
    inside_ = inside;
    BtSearch->setEnabled(inside);
    // The frame's own FrameEnter or FrameExit runs before the signal, so a form's handler sees the
    // frame's checks already done.
    if (inside) {
        FrameEnter();
        emit entered();
    } else {
        FrameExit();
        emit exited();
    }
}

// ------------------------------------------------------------ lookup frame

TFaLookupFrame::TFaLookupFrame(QWidget* parent)
    : TFaCodeFrame(parent) {}

void TFaLookupFrame::setupLookup(const char* editName, const QString& table, const QString& idField,
                                 const QString& codeField, const QString& descriptionField) {
    // Each call makes a new lookup and lays it out, so each subclass calls it once, from its
    // constructor.
    lookup_ = new ui::DbIdLookup(this);
    lookup_->setObjectName(QString::fromLatin1(editName));
    lookup_->setUpperCase(true);
    lookup_->setLookupTable(table);
    lookup_->setLookupFields(idField, codeField, descriptionField);
    // Without the shell's data module, the lookup is given no database.
    if (shell::DM)
        lookup_->setLookupDatabase(shell::DM->DMdata);
    // F5 is the frame's: the lookup's own signal opens the same search.
    connect(lookup_, &ui::DbIdLookup::searchRequested, this, &TFaCodeFrame::BtSearchClick);
    // Goes through the virtual, so a subclass's refusedText is used for codes the lookup rejects.
    lookup_->setRefusedText([this](const QString& code) { return refusedText(code); });
    setCodeEdit(lookup_);
    // Comes after setCodeEdit, which creates LbName; before that call LbName is still null.
    lookup_->setDescriptionLabel(LbName);
}

void TFaLookupFrame::bind(data::DataSet* ds, const QString& fieldName) {
    lookup_->bind(ds, fieldName);
}

QString TFaLookupFrame::code() const {
    // Trimmed, so exit checks see the code without surrounding spaces.
    return lookup_->text().trimmed();
}

QVariant TFaLookupFrame::id() const {
    return lookup_->lookupId();
}

void TFaLookupFrame::putCode(const QString& code) {
    lookup_->enterCode(code);
}

QString TFaLookupFrame::refusedText(const QString& code) {
    return english() ? QStringLiteral("Code not found : %1").arg(code)
                     : QString::fromUtf8("ไม่พบรหัส : %1").arg(code);
}

void TFaLookupFrame::refuseCode(const QString& message) {
    if (!message.isEmpty())
        ui::showMessage(message, this);
    // The document must not keep a code the check refused, even where the
    // frame needs a code: the stored id becomes null.
    if (auto* ds = lookup_->dataSet(); ds && ds->isActive() && lookup_->canModify()) {
        ds->edit();
        ds->field(lookup_->dataField()).clear();
    }
    lookup_->clear();
    // Back to the same "-" that setCodeEdit starts the label with.
    if (LbName)
        LbName->setText(QStringLiteral("-"));
    // The focus is set on a later turn of the event loop, after the focus change that ran
    // FrameExit has finished; the QPointer skips this if the edit is gone by then.
    QPointer<ui::DbIdLookup> edit(lookup_);
    QTimer::singleShot(0, this, [edit] {
        if (edit)
            edit->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace zelt::lookup
