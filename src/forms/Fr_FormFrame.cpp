/*
 * Builds the window frame that document forms share: a fixed-height top panel holding the toolbar,
 * a stretching client layout, and the status bar below. addToolAction makes each action, adds it
 * to the window for its shortcut, and adds a toolbar button named after it. addDocumentActions and
 * addExitAction create New, Delete, Save and Exit, binding only New and Exit. On the first show
 * the window is centred on its screen and FormShow runs. A close from Exit, Escape or the window
 * goes through AskExit.
 */
#include "forms/Fr_FormFrame.h"

#include "platform/ui/EventGuard.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/StatusBar.h"
#include "shell/Dm_Config.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelt::forms {

TFrFormFrame::TFrFormFrame(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , Panel2(new QFrame(this))
    , ToolBar1(new ui::ToolBar(Panel2))
    , StatusBar1(new ui::StatusBar({200, 50}, this))
    , ClientLayout(new QVBoxLayout())
    , keys_(new ui::FormKeys(this)) {
    Panel2->setObjectName(QStringLiteral("Panel2"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // A fixed height keeps the panel from growing, so the client layout takes the extra height.
    Panel2->setFixedHeight(42 + 12);
    auto* top = new QHBoxLayout(Panel2);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(ToolBar1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Panel2);
    ClientLayout->setContentsMargins(4, 4, 4, 4);
    // Stretch factor 1 gives the client layout all spare height, keeping the status bar at the
    // bottom.
    outer->addLayout(ClientLayout, 1);
    outer->addWidget(StatusBar1);

    // Escape takes the same path as the Exit action, so it also asks the exit question.
    keys_->onEscape = [this] { AcExitExecute(); };
}

TFrFormFrame::~TFrFormFrame() = default;

bool TFrFormFrame::english() {
    return shell::englishUser();
}

QString TFrFormFrame::exitQuestionText() {
    return english() ? QStringLiteral("Exit Program ?") : QString::fromUtf8("ออกจากโปรแกรม ?");
}

QAction* TFrFormFrame::addToolAction(const ui::ActionDef& def, QToolButton** button) {
    QAction* action = ui::makeAction(def, this);
    // The shortcut works while the form is active, whether its button is
    // shown or not.
    addAction(action);
    QString buttonName = def.name;
    // The first two characters of the action name become "B": "AcSave" gives "BSave".
    buttonName.replace(0, 2, QStringLiteral("B"));
    QToolButton* b = ToolBar1->addButton(action, buttonName);
    // A caller that needs no button pointer passes null.
    if (button)
        *button = b;
    return action;
}

void TFrFormFrame::addDocumentActions() {
    using ui::ActionImage;
    AcNew = addToolAction({QStringLiteral("AcNew"), QStringLiteral("New"), QStringLiteral("New Record"),
                           QKeySequence(Qt::Key_F3), ActionImage::New},
                          &BNew);
    AcDel = addToolAction({QStringLiteral("AcDel"), QStringLiteral("Delete"), QStringLiteral("Delete Record"),
                           QKeySequence(Qt::Key_F8), ActionImage::Delete},
                          &BDel);
    AcSave = addToolAction({QStringLiteral("AcSave"), QStringLiteral("Save"), QStringLiteral("Save Record"),
                            QKeySequence(Qt::Key_F10), ActionImage::Save},
                           &BSave);
    // Only New is bound here; Delete and Save are left for the derived form to connect.
    connect(AcNew, &QAction::triggered, this, ui::guarded([this] { AcNewExecute(); }));
}

void TFrFormFrame::addExitAction() {
    AcExit = addToolAction({QStringLiteral("AcExit"), QStringLiteral("Exit"), QStringLiteral("Exit Program"),
                            QKeySequence(Qt::CTRL | Qt::Key_X), ui::ActionImage::Exit},
                           &BExit);
    connect(AcExit, &QAction::triggered, this, ui::guarded([this] { AcExitExecute(); }));
}

void TFrFormFrame::setKeyPreview(bool on) {
    keys_->setPreview(on);
}

bool TFrFormFrame::keyPreview() const {
    return keys_->preview();
}

void TFrFormFrame::setFormSize(int width, int height) {
    setFixedSize(width, height);
}

void TFrFormFrame::setFieldOrder(const QList<QWidget*>& fields) {
    // A frame takes no focus itself: its edit does (the frame's focus
    // proxy), or else its controls, in the order they were made. Qt orders
    // neither a widget without focus of its own, even with a proxy, nor the
    // controls inside it: they would stay where they were made in the chain
    // (a derived form's frames after the whole base form).
    QList<QWidget*> chain;
    // Each field's focus proxies are followed to the end. A widget taking Tab focus joins the
    // chain itself; otherwise its Tab-focus children without proxies join, in findChildren order.
    for (QWidget* field : fields) {
        QWidget* w = field;
        while (w->focusProxy())
            w = w->focusProxy();
        if (w->focusPolicy() & Qt::TabFocus) {
            chain << w;
            continue;
        }
        for (QWidget* child : w->findChildren<QWidget*>())
            if (!child->focusProxy() && (child->focusPolicy() & Qt::TabFocus))
                chain << child;
    }
    // Consecutive pairs are linked: for A, B, C this sets A then B, then B then C. A chain of zero
    // or one widget sets nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TFrFormFrame::FormShow() {
    // The window title becomes the application display name.
    QGuiApplication::setApplicationDisplayName(windowTitle());
}

void TFrFormFrame::AcNewExecute() {
    AcSave->setEnabled(false);
    AcDel->setEnabled(false);
    // Key preview goes back on for each new document, since the line grid turns it off.
    setKeyPreview(true);
}

void TFrFormFrame::AcExitExecute() {
    close();
}

void TFrFormFrame::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QWidget::showEvent(event);
        // shown_ limits the centring and FormShow to the first show; later shows only run the base
        // handler.
        if (shown_)
            return;
        shown_ = true;
        if (const QScreen* screen = this->screen()) {
            // frameGeometry includes the window decoration, so the whole window is centred in the
            // screen's available area.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        FormShow();
    });
}

void TFrFormFrame::closeEvent(QCloseEvent* event) {
    ui::guardEvent([&] {
        // A yes accepts the close; a no ignores it and the form stays open.
        if (AskExit())
            event->accept(); // the form hides; for the main form the program ends
        else
            event->ignore();
    });
}

} // namespace zelt::forms
