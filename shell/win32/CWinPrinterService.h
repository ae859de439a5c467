#pragma once

#include "platform/Services.h"
#include "platform/win32/Windows.h"

#include <string>
#include <vector>

// Opens the default printer for the printed report, asking for JIS B5 paper, portrait, monochrome
// and 360 dots per inch wherever its driver offers them.
class CWinPrinterService : public IPrinterService {
public:
    CDC* OpenDefaultPrinter() override;
    // The printer of that name, with the report's settings; null after telling the player why:
    // there is no printer (no name), or it cannot be opened.
    static CDC* OpenNamedPrinter(const std::wstring& name);

    // The default printer's name; empty when there is none.
    static std::wstring DefaultPrinterName();
    // The printer's settings with the report's wishes merged in by its driver; empty when the
    // driver gives none (the printer's defaults then hold).
    static std::vector<BYTE> ReportSettings(const std::wstring& printer);
};
