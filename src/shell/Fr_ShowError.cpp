/*
 * Shows the red error dialog and lets the user mail it as a report. setErrorText stores the dialog
 * text. Showing the dialog moves it to a fixed place on the primary screen, puts focus on "Don't
 * Send", clears Sent, sets CountDown to StartCount and starts a one-second timer. Each tick counts
 * down and closes the dialog as "Don't Send" once the count reaches 1. "Send Error" mails the
 * stored text and accepts the dialog. Hiding the dialog stops the timer. The timer and both
 * buttons reach their slots through ui::guarded, so an error raised in a slot goes to the event
 * guards.
 */
#include "shell/Fr_ShowError.h"

#include "platform/ui/EventGuard.h"
#include "shell/ErrorHandler.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zelt::shell {

namespace {

// The dialog text separates its lines with carriage returns; the box shows
// them as lines, the last line break ending the last line.
QString asLines(QString text) {
    // "\r\n" is replaced first so that it becomes one line break, not two. For example, "A\r\nB\r"
    // becomes "A\nB".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one trailing break is removed, so the box does not show an empty last line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // An auto-default button becomes the default while it has focus. Because FormShow gives focus
    // to "Don't Send", Enter then declines to send.
    b->setAutoDefault(true);
    return b;
}

} // namespace

TFrShowError::TFrShowError(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrShowError"));
    setWindowTitle(QStringLiteral("Windows Error Message"));

    QPalette red = palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::WindowText, Qt::white);
    setPalette(red);
    // The window background is painted with the palette only when auto-fill is on. Without it the
    // red would not show.
    setAutoFillBackground(true);

    ErrorBox = new QPlainTextEdit(this);
    ErrorBox->setObjectName(QStringLiteral("ErrorBox"));
    ErrorBox->setReadOnly(true);
    ErrorBox->setFixedHeight(65);
    ErrorBox->setFrameShape(QFrame::NoFrame);
    QPalette box = ErrorBox->palette();
    // The colours are set for every colour group so that the box stays red with white text when
    // the dialog is inactive or disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        box.setColor(group, QPalette::Base, Qt::red);
        box.setColor(group, QPalette::Text, Qt::white);
    }
    ErrorBox->setPalette(box);

    TimeCount = new QLabel(this);
    TimeCount->setObjectName(QStringLiteral("TimeCount"));
    BOk = makeButton(QStringLiteral("BOk"), QStringLiteral("Send Error"), this);
    BCancel = makeButton(QStringLiteral("BCancel"), QStringLiteral("Don't Send"), this);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 6);
    buttons->addWidget(TimeCount, 1);
    buttons->addWidget(BOk);
    buttons->addWidget(BCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(ErrorBox);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(Timer1, &QTimer::timeout, this, ui::guarded(this, &TFrShowError::Timer1Timer));
    connect(BOk, &QPushButton::clicked, this, ui::guarded(this, &TFrShowError::BOkClick));
    connect(BCancel, &QPushButton::clicked, this, ui::guarded(this, &TFrShowError::BCancelClick));

    // A fixed size: the original's client area, or more when the style needs
    // it for the captions.
    setFixedSize(QSize(344, 101).expandedTo(layout->totalSizeHint()));
}

void TFrShowError::setErrorText(const QString& text) {
    ErrorText = text;
    // The raw text is kept apart from the lines shown, because FormShow shows it again and
    // BOkClick mails it with its carriage returns intact.
    ErrorBox->setPlainText(asLines(ErrorText));
}

void TFrShowError::showEvent(QShowEvent* event) {
    ui::guardEvent([&] {
        QDialog::showEvent(event);
        // Spontaneous show events come from the window system, for example when the window is
        // restored. Only a show the program asked for repositions the dialog and restarts the
        // countdown.
        if (!event->spontaneous())
            FormShow();
    });
}

void TFrShowError::hideEvent(QHideEvent* event) {
    // The timer is stopped on hide so that no tick reaches a closed dialog.
    Timer1->stop();
    QDialog::hideEvent(event);
}

void TFrShowError::FormShow() {
    // primaryScreen can be null when no screen is known; the dialog then stays where it is.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().topLeft() + QPoint(PlaceLeft, PlaceTop));
    ErrorBox->setPlainText(asLines(ErrorText));
    BCancel->setFocus(Qt::OtherFocusReason);
    // Sent and CountDown are reset on each showing, so a dialog that is shown again counts down
    // from StartCount.
    Sent = false;
    CountDown = StartCount;
    TimeCount->clear();
    Timer1->start();
}

void TFrShowError::Timer1Timer() {
    // Once a report has been sent, any later ticks do nothing.
    if (Sent)
        return;
    // Starting from StartCount, the dialog closes on tick StartCount - 1, that is after that many
    // seconds.
    --CountDown;
    if (CountDown <= 1)
        BCancelClick();
}

void TFrShowError::BOkClick() {
    Sent = true;
    // sendErrorReport ignores a mail that fails, so the dialog closes in every case.
    sendErrorReport(ErrorText);
    accept();
}

void TFrShowError::BCancelClick() {
    // reject() makes exec() return QDialog::Rejected, the same result as closing the dialog by
    // timeout.
    reject();
}

} // namespace zelt::shell
