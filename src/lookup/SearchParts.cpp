/*
 * Key handling and shared helpers for the search dialogs. SearchKeys follows the dialog's own Show
 * and Hide events and, while the dialog is visible, filters every application event, so key
 * presses on any child widget reach it. Return or Enter chooses when pressed in the list and
 * searches anywhere else; Escape rejects the dialog; Down moves into the list when downIntoList
 * agrees. reopenSearch reruns a query and focuses its first row.
 */
#include "lookup/SearchParts.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/ResultGrid.h"
#include "shell/U_DM.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace zelt::lookup {

SearchKeys::SearchKeys(QDialog& dialog, QWidget& list)
    : QObject(&dialog)
    , dialog_(dialog)
    , list_(list) {
    dialog.installEventFilter(this);
}

SearchKeys::~SearchKeys() {
    watch(false);
}

// Installing or removing only on a change keeps the filter from being added twice or removed when
// it was never installed.
void SearchKeys::watch(bool on) {
    if (on == watching_)
        return;
    watching_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool SearchKeys::eventFilter(QObject* watched, QEvent* event) {
    return ui::guardFilter([&] {
        // Only non-spontaneous show and hide events of the dialog toggle the application-wide
        // watch.
        if (watched == &dialog_ && !event->spontaneous()) {
            if (event->type() == QEvent::Show)
                watch(true);
            else if (event->type() == QEvent::Hide)
                watch(false);
        }
        if (event->type() != QEvent::KeyPress || (enabled && !enabled()))
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        // Keys in other windows pass through untouched.
        if (!target || target->window() != &dialog_)
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (target == &list_ || list_.isAncestorOf(target)) {
                if (choose)
                    choose();
            } else if (search) {
                search();
            }
            return true;
        case Qt::Key_Escape:
            dialog_.done(QDialog::Rejected);
            return true;
        case Qt::Key_Down:
            if (downIntoList && downIntoList(target)) {
                list_.setFocus();
                return true;
            }
            return false;
        default:
            return false;
        }
    });
}

// Falls back to the data module's database when the query has none. It returns false on an empty
// result and leaves the list's selection and focus as they were.
bool reopenSearch(data::Query& search, ui::ResultGrid& list) {
    if (!search.database() && shell::DM)
        search.setDatabase(shell::DM->DMdata);
    search.close();
    search.open();
    if (search.isEmpty())
        return false;
    search.first();
    list.selectRecord(0);
    list.setFocus();
    return true;
}

void setEnglishButtons(QPushButton* search, QPushButton* choose, QPushButton* cancel) {
    search->setText(QStringLiteral("Search"));
    choose->setText(QStringLiteral("Choose"));
    cancel->setText(QStringLiteral("Cancel"));
    for (QPushButton* b : {search, choose, cancel}) {
        QFont f = b->font();
        f.setPointSize(8);
        b->setFont(f);
    }
}

} // namespace zelt::lookup
