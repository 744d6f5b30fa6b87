#pragma once

namespace zelt::imports {

// Makes start-up open the import modules' forms by their codes
// (IMPORTCOST); called once before the module is chosen.
void registerImportModules();

} // namespace zelt::imports
