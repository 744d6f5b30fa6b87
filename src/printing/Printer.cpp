/*
 * Keeps one high-resolution QPrinter for the run inside a QObject whose parent is the application,
 * so it is made at the first call and deleted with the application.
 */
#include "printing/Printer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPrinter>

namespace zelt::printing {

namespace {

class PrinterHolder : public QObject {
public:
    using QObject::QObject;
    QPrinter printer{QPrinter::HighResolution};
};

} // namespace

QPrinter& programPrinter() {
    static QPointer<PrinterHolder> holder;
    if (!holder)
        holder = new PrinterHolder(QCoreApplication::instance());
    return holder->printer;
}

} // namespace zelt::printing
