#pragma once

#include "shell/U_DM.h"

#include <QPointer>

namespace zelt::lookup {

// The search dialogs that are made at their first use and kept for the run:
// one of each kind for the company data module of the run, deleted with it
// (a new company module, as the tests make, gets a new dialog).
template <class Dialog> struct KeptDialog {
    static Dialog& get() {
        if (dialog && owner != shell::DM) {
            delete dialog.data();
            dialog = nullptr;
        }
        if (!dialog) {
            dialog = new Dialog();
            owner = shell::DM;
            if (shell::DM)
                QObject::connect(shell::DM, &QObject::destroyed, [kept = dialog] { delete kept.data(); });
        }
        return *dialog;
    }
    // The dialog of this run; null before its first use.
    static Dialog* existing() { return owner == shell::DM ? dialog.data() : nullptr; }

private:
    static inline QPointer<Dialog> dialog;
    static inline QPointer<shell::TDM> owner;
};

} // namespace zelt::lookup
