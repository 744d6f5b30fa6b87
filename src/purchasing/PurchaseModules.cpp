/*
 * Registers the foreign purchase order form under module code FRPO, so start-up can create it.
 */
#include "purchasing/PurchaseModules.h"

#include "purchasing/Fr_FrPoTran.h"
#include "shell/Modules.h"

namespace zelt::purchasing {

void registerPurchaseModules() {
    shell::registerModule(QStringLiteral("FRPO"), [] { return new TFrFrPoTran(); });
}

} // namespace zelt::purchasing
