// Prints a finished test of several pages on the default printer through the game's printer
// service, or checks the PDF such a job produced against the layout the report must have.
//
//   print_probe print <layout-file>   print; write the expected layout; messages go to stdout
//   print_probe check <layout-file> <pdf>

#include "canvas/WrappedText.h"
#include "content/CQuestion.h"
#include "report/Reports.h"
#include "shell/CPrinterDC.h"
#include "shell/CQtPrinterService.h"
#include "tests/print/FinishedTest.h"
#include "tests/report/CRecordingPrinter.h"

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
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

struct Area {
    int page;
    double left, top, right, bottom; // image pixels
    bool rule;
};

std::string Run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

struct Gray {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    int At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

bool ReadPgm(const std::string& path, Gray& image)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    in.get();
    if (magic != "P5" || maxValue != 255)
        return false;
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    in.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
    return bool(in);
}

int failures = 0;
void Fail(const std::string& what)
{
    std::cout << "FAIL: " << what << std::endl;
    ++failures;
}

int Check(const char* layoutFile, const std::string& pdf)
{
    constexpr int kDpi = 90; // pdftoppm resolution: one image pixel is four printer pixels
    std::ifstream in(layoutFile);
    double paperW = 0, paperH = 0, originX = 0, originY = 0;
    int resolution = 0, pages = 0;
    std::vector<Area> device; // printer pixels, converted once the PDF's page is known
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "resolution")
            words >> resolution;
        else if (kind == "paper")
            words >> paperW >> paperH;
        else if (kind == "origin")
            words >> originX >> originY;
        else if (kind == "pages")
            words >> pages;
        else if (kind == "text" || kind == "rule") {
            int page, x0, y0, x1, y1;
            if (kind == "text")
                words >> page >> x0 >> y0 >> x1 >> y1;
            else {
                words >> page >> x0 >> y0 >> x1;
                y1 = y0 + 1;
            }
            device.push_back({ page, double(x0), double(y0), double(x1), double(y1), kind == "rule" });
        }
    }
    if (resolution != 360)
        Fail("printer resolution " + std::to_string(resolution) + ", expected 360");

    const std::string info = Run("pdfinfo '" + pdf + "'");
    std::cout << info;
    int pdfPages = 0;
    double sizeW = 0, sizeH = 0;
    std::istringstream infoLines(info);
    while (std::getline(infoLines, line)) {
        if (line.rfind("Pages:", 0) == 0)
            pdfPages = std::stoi(line.substr(6));
        if (line.rfind("Page size:", 0) == 0)
            std::sscanf(line.c_str(), "Page size: %lf x %lf", &sizeW, &sizeH);
    }
    if (pdfPages != pages)
        Fail("the PDF has " + std::to_string(pdfPages) + " pages, the layout " + std::to_string(pages));
    // JIS B5, 182 x 257 mm; a printer's own description of it may round to whole points.
    if (std::abs(sizeW - 182 / 25.4 * 72) > 3 || std::abs(sizeH - 257 / 25.4 * 72) > 3)
        Fail("page size " + std::to_string(sizeW) + " x " + std::to_string(sizeH) + " pts is not JIS B5");
    if (std::abs(paperW - sizeW) > 3 || std::abs(paperH - sizeH) > 3)
        Fail("the printer's paper differs from the PDF's page");

    // The spooler puts the job's page on its paper by the lower-left corner (PDF coordinates run
    // upwards), so a paper that is shorter than the job's page moves everything up by the difference.
    const double shiftY = sizeH - paperH;
    std::vector<Area> areas;
    for (const Area& d : device) {
        const auto px = [&](double pixels, double originPt) {
            return (originPt + pixels * 72.0 / resolution) * kDpi / 72.0;
        };
        areas.push_back({ d.page, px(d.left, originX), px(d.top, originY + shiftY), px(d.right, originX),
            px(d.bottom, originY + shiftY), d.rule });
    }

    const std::string prefix = std::string(layoutFile) + "-page";
    Run("pdftoppm -r " + std::to_string(kDpi) + " -thinlinemode solid -gray '" + pdf + "' '" + prefix + "'");
    for (int page = 0; page < pdfPages; ++page) {
        // pdftoppm numbers the files with as many digits as the page count needs.
        std::string number = std::to_string(page + 1);
        const size_t digits = std::to_string(pdfPages).size();
        if (number.size() < digits)
            number.insert(0, digits - number.size(), '0');
        Gray image;
        if (!ReadPgm(prefix + "-" + number + ".pgm", image)) {
            Fail("cannot read the image of page " + number);
            continue;
        }
        // Every expected block and rule has ink.
        for (const Area& a : areas) {
            if (a.page != page)
                continue;
            const int x0 = int(std::floor(a.left)), x1 = int(std::ceil(a.right));
            const int y0 = int(std::floor(a.top)) - (a.rule ? 2 : 0),
                      y1 = int(std::ceil(a.bottom)) + (a.rule ? 2 : 0);
            int inked = 0, leftmost = x1, rightmost = x0;
            for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
                for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
                    if (image.At(x, y) < (a.rule ? 250 : 160)) {
                        ++inked;
                        leftmost = std::min(leftmost, x);
                        rightmost = std::max(rightmost, x);
                    }
                }
            }
            std::ostringstream where;
            where << (a.rule ? "rule" : "text") << " on page " << page + 1 << " at y " << a.top;
            if (inked == 0)
                Fail("no ink for the " + where.str());
            // A full-width opening bracket stands in the right half of its cell; a hairline may be
            // snapped a pixel or two by the renderer.
            else if (leftmost < x0 - 2 || leftmost > x0 + (a.rule ? 2 : 12))
                Fail("the " + where.str() + " starts at x " + std::to_string(leftmost) + ", expected about "
                    + std::to_string(x0));
            else if (a.rule && rightmost < x1 - 3)
                Fail("the " + where.str() + " ends at x " + std::to_string(rightmost) + ", expected about "
                    + std::to_string(x1));
        }
        // And there is no ink anywhere else.
        int stray = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y) >= 160)
                    continue;
                bool expected = false;
                for (const Area& a : areas) {
                    if (a.page == page && x >= a.left - 2 && x <= a.right + 2 && y >= a.top - 2
                        && y <= a.bottom + 2) {
                        expected = true;
                        break;
                    }
                }
                stray += expected ? 0 : 1;
            }
        }
        if (stray > 0)
            Fail(std::to_string(stray) + " pixels of ink outside every block on page " + number);
    }
    std::cout << (failures == 0 ? "PDF OK" : "PDF WRONG") << std::endl;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "print" && argc == 3)
        return Print(argv[2]);
    if (mode == "check" && argc == 4)
        return Check(argv[2], argv[3]);
    std::cerr << "usage: print_probe print <layout-file> | check <layout-file> <pdf>\n";
    return 2;
}
