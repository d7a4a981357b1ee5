#include "platform/vcl/Printers.h"

#include <memory>
#include <QPrinterInfo>

QPrinter& Printer() {
    static std::unique_ptr<QPrinter> printer;
    if (!printer) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return *printer;
}

bool PrinterInstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}
