/*
 * A status bar made of sunken plain-text label panels, kept in panels_ in the order they were
 * added so callers address them by index. The width-list constructor adds one fixed-width panel
 * per width; addPanel can also add a stretching one.
 */
#include "platform/ui/StatusBar.h"

#include <QLabel>

namespace zelt::ui {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent) {
    setSizeGripEnabled(false);
}

StatusBar::StatusBar(const QList<int>& widths, QWidget* parent)
    : StatusBar(parent) {
    for (int w : widths)
        addPanel(w);
}

QLabel* StatusBar::addPanel(int width, bool stretch) {
    auto* label = new QLabel(this);
    // Names run Panel0, Panel1 and on, from the count before this panel is added.
    label->setObjectName(QStringLiteral("Panel%1").arg(panels_.size()));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(3, 0, 3, 0);
    // A stretching panel takes its width as a minimum and absorbs spare space with stretch 1; any
    // other panel has a fixed width.
    if (stretch) {
        label->setMinimumWidth(width);
        addWidget(label, 1);
    } else {
        label->setFixedWidth(width);
        addWidget(label);
    }
    panels_.push_back(label);
    return label;
}

void StatusBar::setPanelText(int i, const QString& text) {
    if (QLabel* label = panel(i)) {
        label->setText(text);
        // A panel keeps its width: a long company name is cut, and read
        // whole when the mouse rests on it.
        label->setToolTip(text);
    }
}

QString StatusBar::panelText(int i) const {
    const QLabel* label = panel(i);
    // When panel() gives no label, the text is empty.
    return label ? label->text() : QString();
}

} // namespace zelt::ui
