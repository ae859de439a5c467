#include "quiz/CQuestionView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

int s_nMarkFrame = 0;

constexpr COLORREF kHeaderInk = RGB(255, 0, 0);
constexpr COLORREF kTitleInk = RGB(0, 101, 0);
constexpr COLORREF kTextInk = RGB(0, 0, 0);
constexpr COLORREF kPanel = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(255, 20, 148);
constexpr int kTextLeft = 20;
constexpr int kTextRight = 590;
constexpr int kChoiceLeft = 50;

CString QuestionHeader(int number)
{
    static const CString s_strQuestion = ToSjis("問題");
    return s_strQuestion + std::to_string(number);
}

const CString& NextCaption()
{
    static const CString s = ToSjis("▼次の質問へ");
    return s;
}

const CString& ResultCaption()
{
    static const CString s = ToSjis("結果を表示する");
    return s;
}

// The choices start 30 pixels below the question text, never above 220.
int FirstChoiceTop(int titleHeight, int textHeight)
{
    return titleHeight + 56 + textHeight < 190 ? 220 : titleHeight + textHeight + 86;
}

int LastChoiceIndex(const CQuestion& q)
{
    return std::min(q.m_nLastChoice, CQuestion::kMaxChoices - 1);
}

} // namespace

int CQuestionView::GetMarkFrame()
{
    return s_nMarkFrame;
}

// Every question but the last goes on to the next one; the last shows the result.
const CString& CQuestionView::GetQuestionButtonCaption(int index) const
{
    return index < m_nQuestionCount - 1 ? NextCaption() : ResultCaption();
}

void CQuestionView::DrawQuestionScreen(CDC* dc, int index)
{
    if (index < 0 || index > m_nQuestionCount - 1)
        return;
    const CQuestion& q = m_question[index];
    DrawProgress(dc);

    dc->SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc->SelectObject(&m_fontLarge);
    const int y0 = DrawQuestionTexts(dc, q, index);
    if (y0 - 20 < 410) {
        const RECT rcPanel { 15, y0 - 20, 615, 410 };
        CBrush brush(kPanel);
        dc->FillRect(&rcPanel, &brush);
    }
    dc->SelectObject(&m_fontSmall);
    dc->SetTextColor(kTextInk);
    LayOutChoices(dc, q, y0);
    m_nLaidOutIndex = index;
    m_nLaidOutFile = m_nFileNo[index];
    dc->SelectObject(pOldFont);

    DrawAnswerHighlights(dc, q);
    if (++s_nMarkFrame > 5)
        s_nMarkFrame = 0;
    RunQuestionButton(dc, index);
}

// One cell per question: the mask's white heart on black up to the current question, then each
// answered question's heart in its answer's colour.
void CQuestionView::DrawProgress(CDC* dc)
{
    const int count = m_nQuestionCount;
    for (int i = 0; i < count; ++i) {
        const int x = 200 + 16 * i;
        if (i <= m_nCurrent)
            DrawMark(dc, x, 8, 0, 0);
        DrawMark(dc, x, 8, m_question[i].m_nAnswer + 1, 0);
    }
    DrawFrame(dc, RECT { 199, 7, 16 * count + 201, 25 }, RGB(0, 0, 0), FRAME_PLAIN);
    DrawFrame(dc, RECT { 197, 5, 16 * count + 203, 26 }, kTitleInk, FRAME_ROUNDED);
}

int CQuestionView::DrawQuestionTexts(CDC* dc, const CQuestion& question, int index)
{
    dc->SetTextColor(kHeaderInk);
    dc->TextOut(20, 10, QuestionHeader(index + 1));
    dc->SetTextColor(kTitleInk);
    const int h1 = DrawWrappedText(dc, question.m_strTitle, kTextLeft, 40, kTextRight);
    dc->SetTextColor(kTextInk);
    const int h2 = DrawWrappedText(dc, question.m_strQuestion, kTextLeft, h1 + 56, kTextRight);
    SetRect(&m_rcTitle, kTextLeft, 40, kTextRight, 40 + h1);
    SetRect(&m_rcQuestionText, kTextLeft, h1 + 56, kTextRight, h1 + 56 + h2);
    return FirstChoiceTop(h1, h2);
}

// The hit rectangles are laid out with the choices at every pass; slots without a choice are empty.
void CQuestionView::LayOutChoices(CDC* dc, const CQuestion& question, int y0)
{
    const int last = LastChoiceIndex(question);
    int y = y0;
    for (int i = 0; i <= last; ++i) {
        const int h = DrawWrappedText(dc, question.m_strChoice[i], kChoiceLeft, y, kTextRight);
        SetRect(&m_rcChoice[i], 45, y - 5, 595, y + h + 5);
        y += h + 16;
    }
    for (int i = std::max(last + 1, 0); i < CQuestion::kMaxChoices; ++i)
        SetRect(&m_rcChoice[i], -1, -1, -1, -1);
}

void CQuestionView::DrawAnswerHighlights(CDC* dc, const CQuestion& question)
{
    const int last = LastChoiceIndex(question);
    if (m_nHighlight >= 0 && m_nHighlight <= last)
        DrawFrame(dc, m_rcChoice[m_nHighlight], kHighlight, FRAME_ROUNDED);
    const int answer = question.m_nAnswer;
    if (answer >= 0 && answer <= last)
        DrawMark(dc, 25, m_rcChoice[answer].top + 3, answer + 1, static_cast<unsigned>(s_nMarkFrame));
}

// The button shows only once the question has an answer; its click is handled in this pass.
void CQuestionView::RunQuestionButton(CDC* dc, int index)
{
    if (m_question[index].m_nAnswer == -1)
        return;
    if (index < m_nQuestionCount - 1) {
        m_button.Init(450, 360, 150, 40, RGB(255, 240, 245), RGB(255, 20, 148));
        m_button.Draw(dc, GetQuestionButtonCaption(index), &m_fontSmall);
        m_button.SetEnabled(TRUE);
        if (m_button.IsClicked()) {
            if (m_nCurrent == 4 || m_nCurrent == 9 || m_nCurrent == 14 || m_nCurrent == 19)
                PickNewBackdrop();
            m_button.SetKeyFocus(FALSE);
            ++m_nCurrent;
        }
    } else {
        m_button.Init(450, 360, 150, 40, RGB(0, 255, 255), RGB(0, 0, 255));
        m_button.Draw(dc, GetQuestionButtonCaption(index), &m_fontSmall);
        m_button.SetEnabled(TRUE);
        if (m_button.IsClicked())
            m_nState = STATE_FINISHED;
    }
}

// Every fifth question moves to another backdrop, drawn until it differs from the one before.
void CQuestionView::PickNewBackdrop()
{
    int backdrop;
    do {
        backdrop = std::rand() % 3 + 1;
    } while (backdrop == m_nBackdrop);
    m_nBackdrop = backdrop;
}
