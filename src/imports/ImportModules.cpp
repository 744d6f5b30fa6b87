/*
 * Registers the import cost form under the code IMPORTCOST, building a new form on each call.
 */
#include "imports/ImportModules.h"

#include "imports/Fr_ImportCost.h"
#include "shell/Modules.h"

namespace zelt::imports {

void registerImportModules() {
    shell::registerModule(QStringLiteral("IMPORTCOST"), [] { return new TFrImportCost(); });
}

} // namespace zelt::imports
