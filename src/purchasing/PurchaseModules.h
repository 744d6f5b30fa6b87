#pragma once

namespace zelt::purchasing {

// Makes start-up open the order forms by their module codes (FRPO); called
// once before the module is chosen.
void registerPurchaseModules();

} // namespace zelt::purchasing
