#include "report/Reports.h"

#include "canvas/CDC.h"
#include "canvas/CFont.h"
#include "canvas/WrappedText.h"
#include "platform/Services.h"
#include "report/ReportTexts.h"

#include <memory>

namespace {

// Device pixels of the printer.
constexpr int kLeft = 100;
constexpr int kRight = 2166;
constexpr int kHeaderRight = 2146;
constexpr int kTop = 100;
constexpr int kBottom = 3141;
constexpr int kFontHeight = 50;

// The running layout: y is where the next block goes; P is the position the question heading and
// the answer label are tested with, which only catches up with y at the end of each question.
class CPrintLayout {
public:
    explicit CPrintLayout(CDC* dc)
        : m_pDC(dc)
    {
    }

    void Header(const CString& text)
    {
        const int h0 = DrawWrappedText(m_pDC, text, kLeft, kTop, kHeaderRight);
        m_nY = h0 + 200;
        m_nP = kTop;
    }

    void Question(int number, const CQuestion& question)
    {
        static const CString open = ToSjis("【 ");
        static const CString close = ToSjis(" 】");

        // Heading: a break here starts the question afresh, P included.
        const CString heading = QuestionHeading(number, question.m_strTitle);
        int h = Measure(heading);
        m_nP += h + 50;
        if (m_nP > kBottom) {
            NewPage();
            m_nP = kTop;
        }
        m_nY += Draw(heading) + 50;

        // The answer label is tested with P, which a break after the heading leaves at the top.
        h = Measure(AnswerLabel());
        if (m_nP + h > kBottom)
            NewPage();
        m_nY += Draw(AnswerLabel());

        Block(ChosenChoice(question), 50, 50);
        Block(open + question.m_strResultTitle + close, 0, 0);
        if (!question.m_strResultIntro.empty())
            Block(question.m_strResultIntro, 50, 50);
        // The diagnosis keeps room for its rule line and the gap below it.
        Block(ChosenResult(question), 150, 50);

        m_pDC->MoveTo(kLeft, m_nY);
        m_pDC->LineTo(kRight, m_nY);
        m_nY += 100;
        m_nP = m_nY;
    }

    void Trailer(const CString& text)
    {
        m_nY += 100;
        Draw(text);
    }

private:
    // A block moves to a new page when it and `reserve` pixels below it would pass the bottom.
    void Block(const CString& text, int reserve, int gap)
    {
        if (m_nY + Measure(text) + reserve > kBottom)
            NewPage();
        m_nY += Draw(text) + gap;
    }

    int Measure(const CString& text) { return MeasureWrappedText(m_pDC, text, kLeft, m_nY, kRight); }
    int Draw(const CString& text) { return DrawWrappedText(m_pDC, text, kLeft, m_nY, kRight); }

    void NewPage()
    {
        m_pDC->EndPage();
        m_pDC->StartPage();
        m_nY = kTop;
    }

    CDC* m_pDC;
    int m_nY = kTop;
    int m_nP = kTop;
};

} // namespace

void LayoutPrintedReport(CDC* printer, const CQuestion* questions, int count)
{
    printer->StartDoc(ToSjis("カナリエ"));
    CFont font;
    font.CreateFont(
        kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, ToSjis("ＭＳ ゴシック"));
    CFont* oldFont = printer->SelectObject(&font);
    printer->StartPage();

    CPrintLayout layout(printer);
    layout.Header(ToSjis("カナリエ　診断結果"));
    for (int i = 0; i < count; ++i)
        layout.Question(i + 1, questions[i]);
    layout.Trailer(ReportTrailer());

    printer->EndPage();
    printer->SelectObject(oldFont);
    font.DeleteObject();
    printer->EndDoc();
}

void PrintReport(const CQuestion* questions, int count)
{
    // With no printer the service has already told the player.
    std::unique_ptr<CDC> printer(OpenDefaultPrinter());
    if (!printer)
        return;
    LayoutPrintedReport(printer.get(), questions, count);
}
