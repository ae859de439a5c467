#include "quiz/CQuestionView.h"
#include "canvas/ObjectRules.h"

#include "content/OptionFile.h"
#include "content/ReportFileError.h"
#include "platform/DataFolders.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"
#include "quiz/CYBitmap.h"
#include "report/Reports.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

namespace {

CQuestionView::TimeSource g_timeSource;

std::time_t CurrentTime()
{
    return g_timeSource ? g_timeSource() : std::time(nullptr);
}

bool IsEnterOrSpace(unsigned nChar)
{
    return nChar == VK_RETURN || nChar == VK_SPACE;
}

void SetEmpty(RECT* rc)
{
    SetRect(rc, -1, -1, -1, -1);
}

} // namespace

void CQuestionView::SetTimeSource(TimeSource source)
{
    g_timeSource = std::move(source);
}

CQuestionView::CQuestionView()
{
    for (RECT& rc : m_rcChoice)
        SetEmpty(&rc);
    for (int i = 0; i < 4; ++i)
        m_hPicture[i] = CYBitmap::Load(PathToRead(NumberedPath(GamePath("Data/picture"), i, "bmp")).c_str());

    m_nQuestionCount = 10;
    m_bShowText = 1;
    m_bPrint = 0;
    m_bShowHtml = 0;
    ResetToTitle();
    ReadOptions();

    static const CString s_strFace = ToSjis("ＭＳ ゴシック");
    m_fontLarge.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, s_strFace);
    m_fontSmall.CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, s_strFace);
}

// The report files live until the game ends.
CQuestionView::~CQuestionView()
{
    DeleteReportFiles();
}

// Only what this run wrote goes: any folder holding Data/question is a game folder, and a run that
// wrote nothing there has nothing to take away. One that cannot be deleted now is left behind: there
// is no one left to tell.
void CQuestionView::DeleteReportFiles()
{
    const std::pair<bool, std::string> reports[] = {
        { m_bWroteTextReport, m_bWroteTextReport ? TextReportPath() : std::string() },
        { m_bWroteHtmlReport, m_bWroteHtmlReport ? HtmlReportPath() : std::string() },
    };
    for (const auto& [wrote, path] : reports) {
        try {
            if (wrote && EntryExists(path))
                RemoveFile(path);
        } catch (const CFileError&) {
        }
    }
}

void CQuestionView::DrawScreen(CDC* pDC)
{
    // Windows runs out of objects within minutes when a pass leaves one behind every time.
    CObjectPass pass("DrawScreen");
    switch (m_nState) {
    case STATE_TITLE:
        DrawTitleScreen(pDC);
        break;
    case STATE_ASKING:
        DrawPicture(pDC, static_cast<unsigned>(m_nBackdrop));
        DrawQuestionScreen(pDC, m_nCurrent);
        break;
    case STATE_FINISHED:
        RunReports();
        break;
    default:
        // A pass that arrives while a report holds a message box open: the reports are running.
        break;
    }
}

void CQuestionView::DrawScreenShowingErrors(CDC* pDC)
{
    try {
        DrawScreen(pDC);
    } catch (const CFileError& error) {
        // A report file that could not be replaced ends the report step here.
        ReportFileError(error);
    } catch (const std::exception& error) {
        ShowMessage(error.what(), MessageIcon::Error);
    }
}

// STATE_REPORTING is set before the first report, so a pass nested inside a report's message box
// neither draws nor starts the reports again.
void CQuestionView::RunReports()
{
    m_nState = STATE_REPORTING;
    try {
        if (m_bShowText)
            ShowTextReport();
        if (m_bShowHtml)
            ShowHtmlReport();
        if (m_bPrint)
            PrintReport();
    } catch (const CFileError& error) {
        // An earlier report file that cannot be deleted ends the step; the player returns to the
        // title through the menu.
        ShowMessage(FileErrorMessage(error), MessageIcon::Error);
        return;
    }
    ResetToTitle();
}

// A report step that got past deleting the earlier file made the file now in its place.
void CQuestionView::ShowTextReport()
{
    ::ShowTextReport(m_question, m_nQuestionCount);
    m_bWroteTextReport = true;
}
void CQuestionView::ShowHtmlReport()
{
    ::ShowHtmlReport(m_question, m_nQuestionCount);
    m_bWroteHtmlReport = true;
}
void CQuestionView::PrintReport()
{
    ::PrintReport(m_question, m_nQuestionCount);
}

void CQuestionView::ResetToTitle()
{
    m_nState = STATE_TITLE;
    m_nCurrent = 0;
    m_nBackdrop = std::rand() % 3 + 1;
    m_button.Init(450, 360, 150, 40, RGB(255, 240, 245), RGB(255, 20, 148));
    m_button.SetKeyFocus(TRUE);
}

// Every number is drawn before any file is read, so a slow or failing file cannot change the draw.
void CQuestionView::ChooseQuestions()
{
    std::srand(static_cast<unsigned>(CurrentTime()));
    const int count = m_nQuestionCount;
    for (int i = 0; i < count; ++i) {
        int number;
        do {
            number = std::rand() % kPoolSize + 1;
        } while (std::find(m_nFileNo, m_nFileNo + i, number) != m_nFileNo + i);
        m_nFileNo[i] = number;
        m_question[i].m_nAnswer = -1;
    }
    m_nHighlight = -1;
    for (int i = 0; i < count; ++i)
        m_question[i].Load(PathToRead(NumberedPath(GamePath("Data/question"), m_nFileNo[i], "txt")));
}

void CQuestionView::RestartSameQuestions()
{
    if (m_nState != STATE_ASKING)
        return;
    for (int i = 0; i < m_nQuestionCount; ++i)
        m_question[i].m_nAnswer = -1;
    m_nState = STATE_ASKING;
    m_nCurrent = 0;
}

void CQuestionView::RestartOtherQuestions()
{
    if (m_nState != STATE_ASKING)
        return;
    ChooseQuestions();
    m_nState = STATE_ASKING;
    m_nCurrent = 0;
}

void CQuestionView::BackOneQuestion()
{
    if (m_nState != STATE_ASKING || m_nCurrent < 1)
        return;
    m_question[m_nCurrent].m_nAnswer = -1;
    --m_nCurrent;
    m_question[m_nCurrent].m_nAnswer = -1;
}

bool CQuestionView::IsAsking() const
{
    return m_nState == STATE_ASKING && m_nCurrent >= 0 && m_nCurrent < m_nQuestionCount;
}

void CQuestionView::OnKeyDown(unsigned nChar)
{
    if (m_nState == STATE_TITLE) {
        // Any key uses up the button's click; only Enter and Space start.
        if (m_button.KeyClick() && IsEnterOrSpace(nChar)) {
            ChooseQuestions();
            m_nState = STATE_ASKING;
        }
        return;
    }
    if (!IsAsking())
        return;

    CQuestion& q = CurrentQuestion();
    const bool answered = q.m_nAnswer != -1;
    if (m_button.HasKeyFocus() && answered && m_button.KeyClick() && IsEnterOrSpace(nChar)) {
        m_nHighlight = -1;
        if (m_nCurrent < m_nQuestionCount - 1) {
            ++m_nCurrent;
            m_button.SetKeyFocus(FALSE);
        } else {
            m_nState = STATE_FINISHED;
        }
        return;
    }
    if (IsEnterOrSpace(nChar)) {
        if (m_nHighlight >= 0 && m_nHighlight <= q.m_nLastChoice)
            q.m_nAnswer = m_nHighlight;
        return;
    }

    m_button.SetKeyFocus(FALSE);
    // The position after the last choice stands for the button once there is an answer.
    const int last = q.m_nLastChoice + (answered ? 1 : 0);
    if (nChar == VK_DOWN || nChar == VK_UP) {
        int h = m_nHighlight;
        if (nChar == VK_DOWN) {
            if (++h > last)
                h = 0;
        } else {
            if (--h < 0)
                h = last;
        }
        if (h == last && m_button.IsEnabled())
            m_button.SetKeyFocus(TRUE);
        m_nHighlight = h;
    } else {
        m_nHighlight = -1;
    }
}

void CQuestionView::OnMouseMove(CDC* pDC, int x, int y)
{
    m_button.OnMouseMove(x, y);
    if (!IsAsking())
        return;
    const CQuestion& q = CurrentQuestion();
    const int last = std::min(q.m_nLastChoice, CQuestion::kMaxChoices - 1);
    for (int i = 0; i <= last; ++i) {
        if (PtInRect(&m_rcChoice[i], POINT { x, y })) {
            m_nHighlight = i;
            if (pDC)
                DrawFrame(pDC, m_rcChoice[i], RGB(255, 20, 148), FRAME_ROUNDED);
            return;
        }
    }
    m_nHighlight = -1;
}

// Only the current question's choices are hit: the rectangles come from the latest pass, which may
// still show a question with more choices than the one now current.
void CQuestionView::OnLButtonDown(int x, int y)
{
    m_button.OnLButtonDown(x, y);
    if (!IsAsking())
        return;
    CQuestion& q = CurrentQuestion();
    const int last = std::min(q.m_nLastChoice, CQuestion::kMaxChoices - 1);
    for (int i = 0; i <= last; ++i) {
        if (PtInRect(&m_rcChoice[i], POINT { x, y })) {
            q.m_nAnswer = i;
            return;
        }
    }
}

void CQuestionView::OnLButtonUp(int, int)
{
    m_button.OnLButtonUp();
}

// The dialog keeps the count within 1 to 25; the clamp keeps a caller that does not from running
// past the 25 question slots.
void CQuestionView::SetOptions(int nQuestionCount, BOOL bShowText, BOOL bShowHtml, BOOL bPrint)
{
    m_nQuestionCount = std::clamp(nQuestionCount, 1, kMaxQuestions);
    m_bShowText = bShowText;
    m_bShowHtml = bShowHtml;
    m_bPrint = bPrint;
}

COptions CQuestionView::Options() const
{
    COptions options;
    options.m_nQuestionCount = m_nQuestionCount;
    options.m_bShowText = m_bShowText;
    options.m_bShowHtml = m_bShowHtml;
    options.m_bPrint = m_bPrint;
    return options;
}

void CQuestionView::ReadOptions()
{
    COptions options = Options();
    ReadOptionFile(options);
    SetOptions(options.m_nQuestionCount, options.m_bShowText, options.m_bShowHtml, options.m_bPrint);
}

// A failed write has been shown by the writer; the options stay in effect for this run.
void CQuestionView::WriteOptions()
{
    WriteOptionFile(Options());
}
