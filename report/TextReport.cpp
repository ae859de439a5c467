/*
 * Lays out the plain-text report as lines joined by LF, writes it for the desktop editor and opens
 * it. AppendTextReport adds the header, one block per question from AppendQuestion, and the
 * trailer. Result titles wrap at 28 characters and result texts at 30. TextReportContent builds
 * into a fresh string, while WriteTextReport passes AppendTextReport to ReplaceReport, which
 * builds into the shared report buffer. ShowTextReport writes and then opens the file's full path.
 */
#include "report/Reports.h"

#include "platform/DataFolders.h"
#include "platform/EditorText.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Services.h"
#include "report/ReportFile.h"
#include "report/ReportTexts.h"

namespace {

constexpr int kTitleWidth = 28;
constexpr int kTextWidth = 30;
// The fixed lines of one question block.
constexpr size_t kTextLayoutPerQuestion = 256;

void AppendQuestion(CString& out, int number, const CQuestion& question)
{
    static const CString open = ToSjis("【 ");
    static const CString close = ToSjis(" 】");
    static const CString separator(65, '-');

    out += QuestionHeading(number, question.m_strTitle);
    out += "\n\n";
    out += AnswerLabel();
    out += '\n';
    out += ChosenChoice(question);
    out += "\n\n";
    out += open;
    AppendWrappedText(out, question.m_strResultTitle, kTitleWidth);
    out += close;
    out += '\n';
    // A question without an introduction skips that paragraph and its blank line, so the result
    // text comes straight after the title line.
    if (!question.m_strResultIntro.empty()) {
        AppendWrappedText(out, question.m_strResultIntro, kTextWidth);
        out += "\n\n";
    }
    AppendWrappedText(out, ChosenResult(question), kTextWidth);
    out += "\n\n";
    out += separator;
    out += "\n\n\n";
}

void AppendTextReport(CString& out, const CQuestion* questions, int count)
{
    static const CString header = ToSjis("カナリエ 診断結果");
    out += header;
    out += "\n\n\n";
    for (int i = 0; i < count; ++i)
        AppendQuestion(out, i + 1, questions[i]);
    out += ReportTrailer();
    out += "\n\n\n";
}

} // namespace

CString TextReportContent(const CQuestion* questions, int count)
{
    CString out;
    // Reserving from the same estimate the buffered path uses lets the content be built in one
    // allocation.
    out.reserve(ReportSizeEstimate(questions, count, kTextLayoutPerQuestion));
    AppendTextReport(out, questions, count);
    return out;
}

std::string TextReportPath()
{
    return PathToWrite(GamePath("Data/temp.txt"));
}

bool WriteTextReport(const CQuestion* questions, int count)
{
    // Written for the desktop's editor: UTF-8 with LF on Linux, Shift-JIS with CR LF on Windows.
    return ReplaceReport(
        TextReportPath(), AppendTextReport, kTextLayoutPerQuestion, questions, count, WriteEditorReportFile);
}

void ShowTextReport(const CQuestion* questions, int count)
{
    WriteTextReport(questions, count);
    // The editor is started even when writing failed: it shows whatever reached the disk.
    LaunchDefault(FullPath(TextReportPath()), ToSjis("メモ帳が起動できません"));
}
