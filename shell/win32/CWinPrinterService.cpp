/*
 * Opens a printer for the report in three steps: DefaultPrinterName finds the default printer,
 * ReportSettings has its driver merge the report's wishes into its settings, and OpenNamedPrinter
 * passes them to CreateDCW. The spooler's functions come from winspool.drv through one shared
 * CSpooler; when any of them is missing, the name and the settings come back empty. An empty name
 * or a failed CreateDCW is reported to the player and yields null.
 */
#include "shell/win32/CWinPrinterService.h"

#include "platform/win32/Wide.h"
#include "shell/win32/CGdiPrinterDC.h"
#include "shell/win32/SystemLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <winspool.h>

namespace {

// The spooler's calls, from winspool.drv once the game first prints.
struct CSpooler {
    using GetDefaultPrinterCall = BOOL(WINAPI*)(wchar_t*, DWORD*);
    using OpenPrinterCall = BOOL(WINAPI*)(wchar_t*, HANDLE*, PRINTER_DEFAULTSW*);
    using ClosePrinterCall = BOOL(WINAPI*)(HANDLE);
    using DocumentPropertiesCall = LONG(WINAPI*)(HWND, HANDLE, wchar_t*, DEVMODEW*, DEVMODEW*, DWORD);
    using DeviceCapabilitiesCall
        = int(WINAPI*)(const wchar_t*, const wchar_t*, WORD, wchar_t*, const DEVMODEW*);

    // Each pointer comes from SystemFunction, and Loaded() requires all five to be non-null before
    // any of them is called.
    GetDefaultPrinterCall getDefaultPrinter = Load<GetDefaultPrinterCall>("GetDefaultPrinterW");
    OpenPrinterCall openPrinter = Load<OpenPrinterCall>("OpenPrinterW");
    ClosePrinterCall closePrinter = Load<ClosePrinterCall>("ClosePrinter");
    DocumentPropertiesCall documentProperties = Load<DocumentPropertiesCall>("DocumentPropertiesW");
    DeviceCapabilitiesCall deviceCapabilities = Load<DeviceCapabilitiesCall>("DeviceCapabilitiesW");

    bool Loaded() const
    {
        return getDefaultPrinter && openPrinter && closePrinter && documentProperties && deviceCapabilities;
    }

    template <typename Function> static Function Load(const char* name)
    {
        return SystemFunction<Function>(L"winspool.drv", name);
    }
};

const CSpooler& Spooler()
{
    // Built once, on the first call, and shared by every later call.
    static const CSpooler spooler;
    return spooler;
}

int Capabilities(
    const wchar_t* device, const wchar_t* port, WORD capability, wchar_t* output, const DEVMODEW* mode)
{
    // Reached only through AskForReport, which ReportSettings calls after checking Loaded(), so
    // the pointer is set here.
    return Spooler().deviceCapabilities(device, port, capability, output, mode);
}

// Tied to the printer DC's layout resolution, so the requested print quality and the layout agree.
constexpr short kDotsPerInch = CGdiPrinterDC::kLayoutDpi;

// JIS B5 in tenths of a millimetre.
constexpr LONG kB5Width = 1820;
constexpr LONG kB5Height = 2570;

// The printer's own number for JIS B5: the standard one, or a paper of that size under a number of
// the driver's own; 0 when it has none.
WORD JisB5Paper(const std::wstring& printer)
{
    const int count = Capabilities(printer.c_str(), nullptr, DC_PAPERS, nullptr, nullptr);
    if (count <= 0)
        return 0;
    std::vector<WORD> papers(static_cast<size_t>(count));
    // A driver that answers differently the second time is not believed.
    if (Capabilities(printer.c_str(), nullptr, DC_PAPERS, reinterpret_cast<wchar_t*>(papers.data()), nullptr)
        != count)
        return 0;
    // The standard number wins; a driver's own number is looked for only when the standard one is
    // absent.
    if (std::find(papers.begin(), papers.end(), WORD(DMPAPER_B5)) != papers.end())
        return DMPAPER_B5;
    // DC_PAPERSIZE lists one size per paper, in the order of DC_PAPERS, so sizes[i] belongs to
    // papers[i].
    std::vector<POINT> sizes(static_cast<size_t>(count));
    if (Capabilities(
            printer.c_str(), nullptr, DC_PAPERSIZE, reinterpret_cast<wchar_t*>(sizes.data()), nullptr)
        != count)
        return 0;
    // Within 1 mm each way: a paper listed at 1815 x 2575 matches, one at 1820 x 2585 does not.
    for (size_t i = 0; i < papers.size(); ++i)
        if (std::abs(sizes[i].x - kB5Width) <= 10 && std::abs(sizes[i].y - kB5Height) <= 10)
            return papers[i];
    return 0;
}

bool OffersResolution(const std::wstring& printer, LONG dpi)
{
    const int count = Capabilities(printer.c_str(), nullptr, DC_ENUMRESOLUTIONS, nullptr, nullptr);
    if (count <= 0)
        return false;
    std::vector<LONG> pairs(static_cast<size_t>(count) * 2);
    if (Capabilities(
            printer.c_str(), nullptr, DC_ENUMRESOLUTIONS, reinterpret_cast<wchar_t*>(pairs.data()), nullptr)
        != count)
        return false;
    // DC_ENUMRESOLUTIONS fills two LONGs per entry, horizontal then vertical; only an entry with
    // both equal to dpi counts, so 300 x 600 does not match 300.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == dpi && pairs[i + 1] == dpi)
            return true;
    return false;
}

void AskForReport(const std::wstring& printer, DEVMODEW& mode)
{
    if (const WORD paper = JisB5Paper(printer)) {
        mode.dmPaperSize = static_cast<short>(paper);
        // Setting DM_PAPERSIZE while clearing length, width and form name leaves dmPaperSize as
        // the only paper the driver reads.
        mode.dmFields = (mode.dmFields | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME);
    }
    // Orientation and colour are written only when the driver already marks those fields as in
    // use.
    if (mode.dmFields & DM_ORIENTATION)
        mode.dmOrientation = DMORIENT_PORTRAIT;
    if (mode.dmFields & DM_COLOR)
        mode.dmColor = DMCOLOR_MONOCHROME;
    if (OffersResolution(printer, kDotsPerInch)) {
        // A positive dmPrintQuality is the horizontal resolution; together with dmYResolution it
        // asks for dpi in both directions.
        mode.dmPrintQuality = kDotsPerInch;
        mode.dmYResolution = kDotsPerInch;
        mode.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
    }
}

} // namespace

std::wstring CWinPrinterService::DefaultPrinterName()
{
    const CSpooler& spooler = Spooler();
    if (!spooler.Loaded())
        return {};
    DWORD size = 0;
    // A first call with no buffer only reports the size needed, in characters including the
    // terminator.
    spooler.getDefaultPrinter(nullptr, &size);
    if (size == 0)
        return {};
    std::wstring name(size, L'\0');
    if (!spooler.getDefaultPrinter(name.data(), &size))
        return {};
    name.resize(wcsnlen(name.c_str(), name.size()));
    return name;
}

std::vector<BYTE> CWinPrinterService::ReportSettings(const std::wstring& printer)
{
    const CSpooler& spooler = Spooler();
    // A copy, because OpenPrinterW and DocumentPropertiesW take a non-const name.
    std::wstring name = printer;
    HANDLE handle = nullptr;
    if (!spooler.Loaded() || !spooler.openPrinter(name.data(), &handle, nullptr))
        return {};
    std::vector<BYTE> buffer;
    // With no buffers the call returns the size of the driver's whole DEVMODE, private part
    // included; a smaller answer, a failure included, leaves the buffer empty.
    const LONG size = spooler.documentProperties(nullptr, handle, name.data(), nullptr, nullptr, 0);
    if (size >= static_cast<LONG>(sizeof(DEVMODEW))) {
        buffer.resize(static_cast<size_t>(size));
        auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
        if (spooler.documentProperties(nullptr, handle, name.data(), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
            const std::vector<BYTE> defaults = buffer;
            AskForReport(printer, *mode);
            // The driver settles what it cannot do its own way. One that refuses the report's
            // settings prints with its own defaults.
            if (spooler.documentProperties(
                    nullptr, handle, name.data(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER)
                != IDOK)
                buffer = defaults;
        } else {
            // The driver gave no settings: empty, so CreateDCW uses the printer's defaults.
            buffer.clear();
        }
    }
    // Reached on every path after a successful OpenPrinterW, so the handle is always closed.
    spooler.closePrinter(handle);
    return buffer;
}

CDC* CWinPrinterService::OpenDefaultPrinter()
{
    return OpenNamedPrinter(DefaultPrinterName());
}

CDC* CWinPrinterService::OpenNamedPrinter(const std::wstring& name)
{
    if (name.empty()) {
        ShowMessage(ToSjis("プリンタが見つかりません。印刷できません。"));
        return nullptr;
    }
    std::vector<BYTE> settings = ReportSettings(name);
    HDC printer = CreateDCW(L"WINSPOOL", name.c_str(), nullptr,
        settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data()));
    if (!printer) {
        // The printer is there: the player should look at it, not for it.
        ShowMessage(ToSjis("プリンタ「") + SjisForMessage(name) + ToSjis("」を開けません。印刷できません。"));
        return nullptr;
    }
    return new CGdiPrinterDC(printer);
}
