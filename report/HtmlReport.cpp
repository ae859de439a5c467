/*
 * Builds the Shift_JIS HTML results page for the answered questions, writes it to a report file
 * and opens it in the default browser. AppendHtmlReport composes the page in order: the cached
 * head, one table per question, then a right-aligned trailer linking to the support site.
 * HtmlReportContent returns that same text as a string. WriteHtmlReport hands the same builder and
 * size estimate to ReplaceReport, which writes the file in text mode. ShowHtmlReport runs the
 * write and then the launch.
 */
#include "report/Reports.h"

#include "content/Globals.h"
#include "platform/DataFolders.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Services.h"
#include "report/ReportFile.h"
#include "report/ReportTexts.h"

namespace {

// The page's fixed head, up to the first question. The comment lines keep their padding.
CString PageHead()
{
    CString out;
    out += "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">\n";
    out += ToSjis("<!-- カナリエ  診断結果") + CString(27, ' ') + "-->\n";
    out += ToSjis("<!-- 製作者：") + g_strMakerName + ToSjis("　　　　") + CString(35, ' ') + "-->\n";
    out += "<!-- " + g_strMakerName + ToSjis("：") + g_strSupportSite + CString(17, ' ') + "-->\n\n";
    out += "<html lang=\"ja\">\n";
    out += "<head>\n";
    out += "\t<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=Shift_JIS\">\n";
    out += ToSjis("\t<title>カナリエ</title>\n");
    out += "\t<style type= \"text/css\">\n";
    out += "\t<!-- body,tr,td,th{font-size:10pt} -->\n";
    out += "\t</style>\n</head>\n\n";
    out += "<body bgcolor=\"#FCF0ED\"><center>\n";
    out += ToSjis("<h3><font color=\"deeppink\"><b>カナリエ 診断結果</b></font></h3>\n");
    out += "<br><br>\n\n";
    return out;
}

// One table per question: the numbered heading, the answer label and chosen choice, the bracketed
// result title, the optional intro and the chosen result.
void AppendQuestion(CString& out, int number, const CQuestion& question)
{
    static const CString mark = ToSjis("■");
    static const CString open = ToSjis("【 ");
    static const CString close = ToSjis(" 】");

    out += "<table cellpadding=\"2\" cellspacing=\"1\" bgcolor=\"#FFCCCC\" width=\"600\">\n";
    out += "<tr bgcolor=\"#FFCCCC\">\n";
    out += "<td bgcolor=\"#FFCCCC\"><font color=\"#d75272\"><b>";
    out += mark;
    out += QuestionHeading(number, question.m_strTitle);
    out += "</b></font>\n";
    out += "</td></tr><tr><td bgcolor=\"snow\">\n";
    out += AnswerLabel();
    out += "<br>\n";
    out += ChosenChoice(question);
    out += "<br><br>\n";
    out += open;
    out += question.m_strResultTitle;
    out += close;
    out += "<br>\n";
    // An empty intro adds neither text nor its two breaks, so the result text follows the title
    // directly.
    if (!question.m_strResultIntro.empty()) {
        out += question.m_strResultIntro;
        out += "<br><br>\n";
    }
    out += ChosenResult(question);
    out += "\n</td></tr></table>\n\n";
    out += "<br><br><br>\n";
}

void AppendHtmlReport(CString& out, const CQuestion* questions, int count)
{
    // The head is built once, on the first call, so any later change to the maker name or support
    // site does not reach it.
    static const CString head = PageHead();
    out += head;
    // Questions are numbered from 1. A count of zero or less yields only the head and the trailer.
    for (int i = 0; i < count; ++i)
        AppendQuestion(out, i + 1, questions[i]);
    out += "</center>\n";
    out += "<div align=\"right\">\n";
    out += "<a href=\"" + g_strSupportSite + "\" target=\"_blank\"><font color=\"green\">" + ReportTrailer()
        + "</font></a>\n";
    out += "</div>\n";
    out += "</body>\n";
    out += "</html>\n";
}

// The head and the trailer's markup are under 1 KB; each question adds about 400 bytes of markup.
constexpr size_t kHtmlMarkupPerQuestion = 512;

} // namespace

CString HtmlReportContent(const CQuestion* questions, int count)
{
    CString out;
    // The reserve only spares reallocations; content beyond the estimate still grows the string.
    out.reserve(ReportSizeEstimate(questions, count, kHtmlMarkupPerQuestion));
    AppendHtmlReport(out, questions, count);
    return out;
}

std::string HtmlReportPath()
{
    return PathToWrite(GamePath("Data/temp.html"));
}

bool WriteHtmlReport(const CQuestion* questions, int count)
{
    // Shift_JIS as the page declares, which every browser reads, with CR LF as the game's files.
    return ReplaceReport(HtmlReportPath(), AppendHtmlReport, kHtmlMarkupPerQuestion, questions, count,
        WriteTextModeReportFile);
}

void ShowHtmlReport(const CQuestion* questions, int count)
{
    // The page is opened only if the write succeeded, and it is opened by its full path.
    if (WriteHtmlReport(questions, count))
        LaunchDefault(FullPath(HtmlReportPath()), ToSjis("ブラウザが起動できません"));
}
