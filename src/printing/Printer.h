#pragma once

class QPrinter;

namespace zelt::printing {

// The printer of the run: chosen in the printer setup of the print dialog
// and kept until the program ends; the previews print on it too. Made at
// the first use and freed with the application object.
QPrinter& programPrinter();

} // namespace zelt::printing
