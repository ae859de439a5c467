#pragma once

#include "platform/Services.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

// Opens the system's default printer for the printed report: JIS B5 at 360 dots per inch in
// greyscale, the origin at the printable area, so the report's layout in device pixels is 10-point
// text in a column that fits the page.
class CQtPrinterService : public IPrinterService {
public:
    // A CPrinterDC, or null (after telling the player) when there is no usable printer.
    CDC* OpenDefaultPrinter() override;

    // The settings every report print job uses, on the printer `info` describes.
    static void Configure(QPrinter& printer, const QPrinterInfo& info);
};
