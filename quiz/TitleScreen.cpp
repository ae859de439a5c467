#include "quiz/CQuestionView.h"

namespace {

// Both counters run for the whole program, so a return to the title resumes the animation.
int s_nTitleTick = 0;
int s_nHeartFrame = 0;

constexpr int kLastTitleTick = 50;
constexpr int kLastHeartFrame = 5;
constexpr int kLastPhaseShown = 23;
constexpr COLORREF kTitleInk = RGB(255, 240, 245);

const CString& Ka()
{
    static const CString s = ToSjis("カ");
    return s;
}

const CString& Na()
{
    static const CString s = ToSjis("ナ");
    return s;
}

// Element k of the animation appears at phase k and stays until phase 23.
bool IsShown(int element, int phase)
{
    return phase >= element && phase <= kLastPhaseShown;
}

void AdvanceTitleCounters()
{
    if (++s_nTitleTick > kLastTitleTick)
        s_nTitleTick = 0;
    if (++s_nHeartFrame > kLastHeartFrame)
        s_nHeartFrame = 0;
}

} // namespace

const CString& CQuestionView::GetStartCaption()
{
    static const CString s = ToSjis("スタート");
    return s;
}

int CQuestionView::GetTitleTick()
{
    return s_nTitleTick;
}
int CQuestionView::GetHeartFrame()
{
    return s_nHeartFrame;
}

void CQuestionView::DrawTitleScreen(CDC* dc)
{
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kTitleInk);
    CFont* pOldFont = dc->SelectObject(&m_fontLarge);
    DrawPicture(dc, 0);
    DrawTitleAnimation(dc);
    DrawMark(dc, 470, 318, 2, static_cast<unsigned>(s_nHeartFrame));
    AdvanceTitleCounters();
    dc->SelectObject(pOldFont);
    RunStartButton(dc);
}

// Two lines of "カナ" and a heart, one element every two ticks; the second line repeats the first
// 20 pixels lower and to the right. Drawn from the last element to the first.
void CQuestionView::DrawTitleAnimation(CDC* dc)
{
    const int phase = s_nTitleTick / 2;
    if (IsShown(5, phase))
        DrawMark(dc, 230, 75, 6, 0);
    if (IsShown(4, phase))
        dc->TextOut(210, 75, Na());
    if (IsShown(3, phase))
        dc->TextOut(190, 75, Ka());
    if (IsShown(2, phase))
        DrawMark(dc, 210, 55, 5, 0);
    if (IsShown(1, phase))
        dc->TextOut(190, 55, Na());
    if (IsShown(0, phase))
        dc->TextOut(170, 55, Ka());
}

// The Start click is handled in the pass that reports it; the first question shows at the next pass.
void CQuestionView::RunStartButton(CDC* dc)
{
    m_button.Draw(dc, GetStartCaption(), &m_fontLarge);
    m_button.SetEnabled(TRUE);
    if (m_button.IsClicked()) {
        m_button.SetKeyFocus(FALSE);
        ChooseQuestions();
        m_nState = STATE_ASKING;
    }
}
