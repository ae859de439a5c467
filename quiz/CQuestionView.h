#pragma once

#include "canvas/CBitmap.h"
#include "canvas/CDC.h"
#include "canvas/CFont.h"
#include "content/CQuestion.h"
#include "content/OptionFile.h"
#include "quiz/CYButton.h"

#include <ctime>
#include <functional>
#include <memory>

constexpr int STATE_TITLE = 0;
constexpr int STATE_ASKING = 1;
constexpr int STATE_FINISHED = 2;
constexpr int STATE_REPORTING = 3;

constexpr int FRAME_PLAIN = 0;
constexpr int FRAME_ROUNDED = 1;

// The test object: options, the questions of the current test and their answers, the state of the
// game, the one button, fonts and pictures. It draws every screen on the canvas it is given.
class CQuestionView {
public:
    static constexpr int kMaxQuestions = 25;
    static constexpr int kPoolSize = 155;

    CQuestionView();
    virtual ~CQuestionView();
    CQuestionView(const CQuestionView&) = delete;
    CQuestionView& operator=(const CQuestionView&) = delete;

    // What the end of the game does to its files: the report files are deleted; one that cannot be
    // is left behind, with no one left to tell. The destructor does it, and a session that ends
    // with the game still open.
    void DeleteReportFiles();

    // One drawing pass: draws the current screen and advances the game.
    void DrawScreen(CDC* pDC);
    // The pass as a window runs it: a report file that could not be replaced, or any other
    // failure, is shown to the player and the game goes on.
    void DrawScreenShowingErrors(CDC* pDC);

    void OnKeyDown(unsigned nChar);
    // `pDC` draws on the window itself (the choice highlight shows at once).
    void OnMouseMove(CDC* pDC, int x, int y);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);

    void ResetToTitle();
    void ChooseQuestions();
    void RestartSameQuestions();
    void RestartOtherQuestions();
    void BackOneQuestion();

    int GetState() const { return m_nState; }
    int GetQuestionCount() const { return m_nQuestionCount; }
    BOOL GetShowText() const { return m_bShowText; }
    BOOL GetShowHtml() const { return m_bShowHtml; }
    BOOL GetPrint() const { return m_bPrint; }
    void SetOptions(int nQuestionCount, BOOL bShowText, BOOL bShowHtml, BOOL bPrint);
    void ReadOptions();
    void WriteOptions();

    // Shared drawing routines of the screens.
    void DrawPicture(CDC* dc, unsigned index);
    void DrawMark(CDC* dc, int x, int y, int row, unsigned frame);
    void DrawFrame(CDC* dc, RECT rect, COLORREF colour, int style);
    int DrawWrappedText(CDC* dc, const CString& text, int left, int top, int right);
    int MeasureWrappedText(CDC* dc, const CString& text, int left, int top, int right);

    void DrawTitleScreen(CDC* dc);
    void DrawQuestionScreen(CDC* dc, int index);

    // Read access for tests and the reports.
    int GetCurrent() const { return m_nCurrent; }
    int GetBackdrop() const { return m_nBackdrop; }
    int GetHighlight() const { return m_nHighlight; }
    const CQuestion& GetQuestion(int i) const { return m_question[i]; }
    int GetFileNo(int i) const { return m_nFileNo[i]; }
    const RECT& GetChoiceRect(int i) const { return m_rcChoice[i]; }
    // Where the latest question pass wrote the question's title and text.
    const RECT& GetTitleRect() const { return m_rcTitle; }
    // Whether question `index` has been laid out by a pass, so the rectangles above are its own.
    bool IsLaidOut(int index) const
    {
        return index == m_nLaidOutIndex && index >= 0 && m_nFileNo[index] == m_nLaidOutFile;
    }
    const RECT& GetQuestionTextRect() const { return m_rcQuestionText; }
    const CYButton& GetButton() const { return m_button; }
    // The captions the button shows: on the title screen, and on question `index`.
    static const CString& GetStartCaption();
    const CString& GetQuestionButtonCaption(int index) const;

    // The animation counters: they live as long as the program and are never reset.
    static int GetTitleTick();
    static int GetHeartFrame();
    static int GetMarkFrame();

    // The clock that seeds the question draw, in seconds; null restores the system clock. Tests fix
    // it to draw the same questions again.
    using TimeSource = std::function<std::time_t()>;
    static void SetTimeSource(TimeSource source);

private:
    void ShowTextReport();
    void ShowHtmlReport();
    void PrintReport();
    void RunReports();
    COptions Options() const;
    bool IsAsking() const;
    CQuestion& CurrentQuestion() { return m_question[m_nCurrent]; }

    void DrawTitleAnimation(CDC* dc);
    void RunStartButton(CDC* dc);

    void DrawProgress(CDC* dc);
    // Returns the top of the first choice.
    int DrawQuestionTexts(CDC* dc, const CQuestion& question, int index);
    void LayOutChoices(CDC* dc, const CQuestion& question, int y0);
    void DrawAnswerHighlights(CDC* dc, const CQuestion& question);
    void RunQuestionButton(CDC* dc, int index);
    void PickNewBackdrop();

    CYButton m_button;
    CQuestion m_question[kMaxQuestions];
    RECT m_rcChoice[CQuestion::kMaxChoices];
    RECT m_rcTitle { -1, -1, -1, -1 };
    RECT m_rcQuestionText { -1, -1, -1, -1 };
    int m_nLaidOutIndex = -1;
    int m_nLaidOutFile = -1;
    int m_nHighlight = -1;
    int m_nFileNo[kMaxQuestions] = {};
    CFont m_fontSmall;
    CFont m_fontLarge;
    std::unique_ptr<CBitmap> m_hPicture[4];
    int m_nCurrent = 0;
    int m_nState = STATE_TITLE;
    int m_nBackdrop = 1;
    int m_nQuestionCount = 10;
    BOOL m_bShowText = 1;
    BOOL m_bShowHtml = 0;
    BOOL m_bPrint = 0;
    bool m_bWroteTextReport = false;
    bool m_bWroteHtmlReport = false;
};
