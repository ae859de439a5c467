// Prints a finished test of several pages on the default printer through the Windows edition's
// printer service, and writes where each block and rule went, in the layout's units, with the
// printer's resolution, paper and printable area. print_report.sh checks the PDF against it.
//
//   print_probe.exe <layout-file>     messages go to standard output as "MESSAGE: <text>"

#include "content/CQuestion.h"
#include "platform/Services.h"
#include "platform/win32/Wide.h"
#include "report/Reports.h"
#include "shell/win32/CGdiPrinterDC.h"
#include "shell/win32/CWinPrinterService.h"
#include "tests/print/FinishedTest.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using print_test::FinishedTest;
using print_test::kQuestions;

class CStdoutMessages : public IMessageService {
public:
    void ShowMessage(const std::string& textSjis, MessageIcon) override
    {
        std::printf("MESSAGE: %s\n", ToUtf8(textSjis).c_str());
        std::fflush(stdout);
    }
};

// The real printer, noting every block drawn and every rule, page by page.
class CNotingPrinterDC : public CGdiPrinterDC {
public:
    using CGdiPrinterDC::CGdiPrinterDC;

    int StartPage() override
    {
        ++m_nPage;
        return CGdiPrinterDC::StartPage();
    }
    int DrawText(const CString& text, RECT* rect, UINT format) override
    {
        const RECT given = rect ? *rect : RECT {};
        const int height = CGdiPrinterDC::DrawText(text, rect, format);
        if (!(format & DT_CALCRECT))
            m_notes.push_back("text " + std::to_string(m_nPage) + " " + std::to_string(given.left) + " "
                + std::to_string(given.top) + " " + std::to_string(given.right) + " "
                + std::to_string(given.top + height));
        return height;
    }
    void LineTo(int x, int y) override
    {
        const POINT from = GetCurrentPosition();
        CGdiPrinterDC::LineTo(x, y);
        m_notes.push_back("rule " + std::to_string(m_nPage) + " " + std::to_string(from.x) + " "
            + std::to_string(from.y) + " " + std::to_string(x));
    }

    int m_nPage = -1;
    std::vector<std::string> m_notes;
};

// Opens the printer as the game's service does, and keeps what the probe needs to know of it.
class CNotingPrinterService : public IPrinterService {
public:
    CDC* OpenDefaultPrinter() override
    {
        const std::wstring name = CWinPrinterService::DefaultPrinterName();
        if (name.empty())
            return m_real.OpenDefaultPrinter(); // says there is no printer
        std::vector<BYTE> settings = CWinPrinterService::ReportSettings(name);
        HDC dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr,
            settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data()));
        if (!dc)
            return m_real.OpenDefaultPrinter();
        const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
        auto points = [dpi](int pixels) { return pixels * 72.0 / dpi; };
        m_header = "resolution " + std::to_string(dpi) + "\npaper "
            + std::to_string(points(GetDeviceCaps(dc, PHYSICALWIDTH))) + " "
            + std::to_string(points(GetDeviceCaps(dc, PHYSICALHEIGHT))) + "\norigin "
            + std::to_string(points(GetDeviceCaps(dc, PHYSICALOFFSETX))) + " "
            + std::to_string(points(GetDeviceCaps(dc, PHYSICALOFFSETY))) + "\nunits "
            + std::to_string(CGdiPrinterDC::kLayoutDpi) + "\n";
        m_pPrinter = new CNotingPrinterDC(dc);
        return m_pPrinter;
    }

    CWinPrinterService m_real;
    CNotingPrinterDC* m_pPrinter = nullptr;
    std::string m_header;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: print_probe <layout-file>\n");
        return 2;
    }
    const std::vector<CQuestion> questions = FinishedTest();
    CStdoutMessages messages;
    CNotingPrinterService printer;
    SetServices(CServices { &messages, nullptr, &printer });
    std::vector<std::string> notes;
    int pages = 0;
    {
        // What PrintReport does, with the notes read before the printer goes.
        std::unique_ptr<CDC> dc(printer.OpenDefaultPrinter());
        if (!dc)
            return 0;
        LayoutPrintedReport(dc.get(), questions.data(), kQuestions);
        notes = printer.m_pPrinter->m_notes;
        pages = printer.m_pPrinter->m_nPage + 1;
        if (printer.m_pPrinter->Failed())
            return 0;
    }
    SetServices(CServices {});
    std::ofstream out(argv[1], std::ios::binary);
    out << printer.m_header << "pages " << pages << "\n";
    for (const std::string& note : notes)
        out << note << "\n";
    std::printf("PRINTED %d pages\n", pages);
    return out ? 0 : 1;
}
