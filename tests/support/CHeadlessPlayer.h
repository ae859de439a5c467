#pragma once

#include "canvas/CBitmap.h"
#include "canvas/Types.h"
#include "platform/Services.h"
#include "quiz/CQuestionView.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One question file's content, in UTF-8; the player writes it as Shift-JIS with CR LF.
struct CFixtureQuestion {
    std::string title;
    std::string question;
    std::vector<std::string> choices;
    std::string resultTitle = "診断";
    std::string intro;
    std::vector<std::string> results; // empty: "結果1", "結果2", ... one per choice
};

struct CRecordedMessage {
    std::string textSjis;
    MessageIcon icon;
};

// Records every message box instead of showing it. `onShow`, when set, runs inside the box's call
// the way a modal loop would run timer ticks.
class CMessageRecorder : public IMessageService {
public:
    void ShowMessage(const std::string& textSjis, MessageIcon icon) override;

    std::vector<CRecordedMessage> messages;
    std::function<void()> onShow;
};

// Records every file or address the game asks the desktop to open. `onOpen`, when set, runs inside
// the call.
class CLauncherRecorder : public ILauncher {
public:
    void Open(const std::string& target, const std::string& failureMessageSjis) override;

    std::vector<std::string> targets;
    std::function<void()> onOpen;
};

// A whole game without a window: a fresh temporary game folder (the current folder while the player
// lives), the test object, recording services and no printer. Each redraw pass draws on a fresh
// 640 x 480 white canvas, as the view's timer does.
//
// The helpers act like a player at the window:
// - Pass(): one timer tick. The screen must have been shown once before its button takes a click or
//   a key, exactly as in the game.
// - MoveTo(x, y): a mouse move; the immediate highlight draws on the latest canvas, which is what
//   the window shows.
// - Press(x, y) / Release(x, y): the left button goes down / up.
// - Click(x, y): MoveTo, Press and Release at (x, y), then one Pass so the click takes effect.
// - Key(vk): one key-down, then one Pass.
class CHeadlessPlayer {
public:
    CHeadlessPlayer();
    ~CHeadlessPlayer();
    CHeadlessPlayer(const CHeadlessPlayer&) = delete;
    CHeadlessPlayer& operator=(const CHeadlessPlayer&) = delete;

    // The game folder, before or during the game.
    const std::string& Folder() const { return m_strFolder; }
    void WriteQuestion(int number, const CFixtureQuestion& question);
    void WriteQuestionBytes(int number, const std::string& bytes);
    // Every number of the pool: question n has the title "質問n" and `choices` choices.
    void WriteQuestionPool(int choices = 3);
    void RemoveQuestion(int number);
    void RemoveAllQuestions();
    // A solid 24-bit picture file.
    void WritePicture(int index, COLORREF colour, int width = 630, int height = 460);
    void WriteOptions(int questionCount, BOOL showText = 1, BOOL showHtml = 0, BOOL print = 0);
    // The clock of the question draw, fixed at `seconds`.
    void SetClock(std::time_t seconds);

    // The test object, started on first use so the fixtures written before it are seen.
    CQuestionView& View();
    void Quit() { m_pView.reset(); }

    const CBitmap& Pass();
    void Passes(int count);
    const CBitmap& Canvas() const { return *m_pCanvas; }
    COLORREF Pixel(int x, int y) const;

    void MoveTo(int x, int y);
    void Press(int x, int y);
    void Release(int x, int y);
    const CBitmap& Click(int x, int y);
    const CBitmap& Key(unsigned vk);

    // Player's shortcuts on the screens.
    void ClickStart() { Click(525, 380); }
    void ClickButton() { Click(525, 380); }
    // Clicks inside choice `choice` as the latest pass laid it out.
    void ClickChoice(int choice);
    // From the title: Start, then every question answered with `choice` and its button clicked.
    void PlayWholeTestByMouse(int choice = 0);

    CMessageRecorder& Messages() { return m_messages; }
    CLauncherRecorder& Launches() { return m_launches; }

private:
    std::string m_strFolder;
    std::string m_strPreviousFolder;
    CServices m_previousServices;
    CMessageRecorder m_messages;
    CLauncherRecorder m_launches;
    std::unique_ptr<CQuestionView> m_pView;
    std::unique_ptr<CBitmap> m_pCanvas;
};
