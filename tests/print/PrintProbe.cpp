// Prints a finished test of several pages on the default printer through the game's printer
// service, and writes where each block and rule went, in the printer's pixels, with the printer's
// resolution, paper and printable area. check_print.py checks the PDF against it.
//
//   print_probe <layout-file>     messages go to standard output as "MESSAGE: <text>"

#include "content/CQuestion.h"
#include "report/Reports.h"
#include "shell/qt/CPrinterDC.h"
#include "shell/qt/CQtPrinterService.h"
#include "tests/print/FinishedTest.h"
#include "tests/report/CRecordingPrinter.h"

#include <QApplication>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using report_test::CRecordingPrinter;

namespace {

using print_test::FinishedTest;
using print_test::kQuestions;

class CStdoutMessages : public IMessageService {
public:
    void ShowMessage(const std::string& textSjis, MessageIcon) override
    {
        std::cout << "MESSAGE: " << ToUtf8(textSjis) << std::endl;
    }
};

// Passes the real service's printer through and notes where its printable area lies on the paper.
class CNotingPrinterService : public IPrinterService {
public:
    CDC* OpenDefaultPrinter() override
    {
        CDC* dc = m_real.OpenDefaultPrinter();
        if (auto* printer = dynamic_cast<CPrinterDC*>(dc)) {
            m_page = printer->Printer()->pageRect(QPrinter::Point);
            m_paper = printer->Printer()->paperRect(QPrinter::Point);
            m_nResolution = printer->Printer()->resolution();
            m_bOpened = true;
        }
        return dc;
    }

    CQtPrinterService m_real;
    QRectF m_page;
    QRectF m_paper;
    int m_nResolution = 0;
    bool m_bOpened = false;
};

int Print(const char* layoutFile)
{
    const std::vector<CQuestion> questions = FinishedTest();
    CStdoutMessages messages;
    CNotingPrinterService printer;
    SetServices(CServices { &messages, nullptr, &printer });
    PrintReport(questions.data(), kQuestions);
    SetServices(CServices {});
    if (!printer.m_bOpened)
        return 0;

    // The same layout on a recording context gives every block's place in device pixels.
    CRecordingPrinter recorder;
    LayoutPrintedReport(&recorder, questions.data(), kQuestions);
    std::ofstream out(layoutFile);
    out << "resolution " << printer.m_nResolution << "\n";
    out << "paper " << printer.m_paper.width() << " " << printer.m_paper.height() << "\n";
    out << "origin " << printer.m_page.left() << " " << printer.m_page.top() << "\n";
    const auto pages = recorder.Pages();
    out << "pages " << pages.size() << "\n";
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const CRecordingPrinter::Event& e : pages[p]) {
            if (e.kind == CRecordingPrinter::Kind::Text)
                out << "text " << p << " " << e.rect.left << " " << e.rect.top << " " << e.rect.right << " "
                    << e.rect.top + e.height << "\n";
            else
                out << "rule " << p << " " << e.from.x << " " << e.from.y << " " << e.to.x << "\n";
        }
    }
    std::cout << "PRINTED " << pages.size() << " pages" << std::endl;
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: print_probe <layout-file>\n";
        return 2;
    }
    return Print(argv[1]);
}
