#pragma once

#include "platform/ui/Modal.h"
#include "shell/Dm_Config.h"
#include "shell/U_DM.h"

#include <QString>

#include <memory>

class QRandomGenerator;

namespace zelt::purchasing {
class PoDocument;
} // namespace zelt::purchasing

namespace zelt::stress {

// The masters a foreign order is made of, taken from the company's data
// (the demo company has them all).
struct OrderMasters {
    int vendor = 0;
    int currency = 0;
    int dueDays = 0;
    int department = 0;
    int tax = 0;
    int warehouse = 0;
    int product = 0;
    int unit = 0;
    int fraction = 1;
};

// A workstation without a window, for the stress savers and the save
// benchmark: the company data module connected as start-up connects it
// (Server.Dat in workDir), a user with the rights an order's save asks for,
// and every question answered yes. Orders are saved through the order
// form's own document class.
class OrderSession {
public:
    OrderSession(const QString& workDir, const QString& database, int userIndex);
    ~OrderSession();
    OrderSession(const OrderSession&) = delete;
    OrderSession& operator=(const OrderSession&) = delete;

    // A new foreign order, as the form's New leaves it.
    std::unique_ptr<purchasing::PoDocument> document();
    // Numbers the order as the server will and fills it with the masters and
    // `lines` lines of random quantities and prices with satangs.
    void fill(purchasing::PoDocument& doc, int lines, QRandomGenerator& random, const QString& tag);
    // What the user was told since the last call.
    QString told();

    ui::ScriptedModal modal;
    shell::TDMConfig config;
    shell::TDM dm;
    OrderMasters masters;
};

} // namespace zelt::stress
