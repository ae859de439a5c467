/*
 * Builds a windowless game for tests around a fresh temporary folder that is the current folder
 * while the player lives, with message and launcher recorders installed as the services. Question,
 * picture and option fixtures are written into that folder as files. The view is created on first
 * use, so it reads whatever fixtures exist by then. Input helpers call the view's handlers, then
 * Pass redraws it onto a new canvas that Canvas and Pixel read. The destructor undoes setup in
 * order: the view first, then the clock, services and folder.
 */
#include "tests/support/CHeadlessPlayer.h"

#include "canvas/CanvasDC.h"
#include "content/OptionFile.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;

std::string QuestionPath(int number)
{
    return NumberedPath(GamePath("Data/question"), number, "txt");
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write fixture " + path);
}

// Appends the low `bytes` bytes of value, least significant first; for example 0x00012345 with 4
// bytes appends 45 23 01 00.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A bottom-up 24-bit BMP file of one colour.
std::string SolidBmp(COLORREF colour, int width, int height)
{
    // BMP rows are padded to a multiple of 4 bytes; a width of 630 gives 1890 colour bytes,
    // rounded up to 1892.
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
    std::string out = "BM";
    // The file size is the 54 bytes of the 14-byte file header and 40-byte info header, plus the
    // pixel data.
    PutLittleEndian(out, 54 + dataSize, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 54, 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, dataSize, 4);
    PutLittleEndian(out, 2835, 4);
    PutLittleEndian(out, 2835, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    // Pixels are stored blue, green, red. Every row is identical, so the bottom-up row order needs
    // no handling.
    std::string row;
    for (int x = 0; x < width; ++x) {
        row += static_cast<char>(GetBValue(colour));
        row += static_cast<char>(GetGValue(colour));
        row += static_cast<char>(GetRValue(colour));
    }
    row.resize(static_cast<size_t>(rowBytes), '\0');
    for (int y = 0; y < height; ++y)
        out += row;
    return out;
}

} // namespace

void CMessageRecorder::ShowMessage(const std::string& textSjis, MessageIcon icon)
{
    // The message is stored before onShow runs, so the callback already sees it in messages.
    messages.push_back({ textSjis, icon });
    if (onShow)
        onShow();
}

void CLauncherRecorder::Open(const std::string& target, const std::string&)
{
    targets.push_back(target);
    if (onOpen)
        onOpen();
}

CHeadlessPlayer::CHeadlessPlayer()
    : m_pCanvas(std::make_unique<CBitmap>(kCanvasWidth, kCanvasHeight))
{
    // The previous current folder is saved so the destructor can return to it before deleting this
    // one.
    m_strFolder = testing_support::MakeTempFolder("zelvik-player-").string();
    m_strPreviousFolder = std::filesystem::current_path().string();
    std::filesystem::create_directories(m_strFolder + "/Data/question");
    std::filesystem::create_directories(m_strFolder + "/Data/picture");
    std::filesystem::current_path(m_strFolder);
    // The old services are kept for the destructor; the null third service means no printer.
    m_previousServices = Services();
    SetServices(CServices { &m_messages, &m_launches, nullptr });
}

CHeadlessPlayer::~CHeadlessPlayer()
{
    // The test object deletes its report files relative to the game folder, so it goes first.
    m_pView.reset();
    // Clears any fixed clock set by SetClock, so later tests get the default time source.
    CQuestionView::SetTimeSource(nullptr);
    SetServices(m_previousServices);
    // Uses error_code overloads so a failed restore or delete cannot throw from the destructor.
    std::error_code ignored;
    std::filesystem::current_path(m_strPreviousFolder, ignored);
    std::filesystem::remove_all(m_strFolder, ignored);
}

void CHeadlessPlayer::WriteQuestion(int number, const CFixtureQuestion& q)
{
    std::string text;
    // Each line is converted to Shift-JIS and ends in CR LF. A line holding a single backslash
    // separates the sections: title, question, choices, result title, intro and results.
    auto line = [&text](const std::string& utf8) { text += ToSjis(utf8) + "\r\n"; };
    line(q.title);
    line("\\");
    line(q.question);
    line("\\");
    for (const std::string& choice : q.choices)
        line(choice);
    line("\\");
    line(q.resultTitle);
    line("\\");
    if (!q.intro.empty())
        line(q.intro);
    line("\\");
    // Without explicit results, one default is written per choice; 3 choices give 結果1, 結果2 and
    // 結果3.
    if (q.results.empty()) {
        for (size_t i = 0; i < q.choices.size(); ++i)
            line("結果" + std::to_string(i + 1));
    } else {
        for (const std::string& result : q.results)
            line(result);
    }
    WriteFile(QuestionPath(number), text);
}

void CHeadlessPlayer::WriteQuestionBytes(int number, const std::string& bytes)
{
    WriteFile(QuestionPath(number), bytes);
}

void CHeadlessPlayer::WriteQuestionPool(int choices)
{
    for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
        CFixtureQuestion q;
        q.title = "質問" + std::to_string(n);
        q.question = "どれを選びますか。";
        for (int c = 1; c <= choices; ++c)
            q.choices.push_back("選択肢" + std::to_string(c));
        WriteQuestion(n, q);
    }
}

void CHeadlessPlayer::RemoveQuestion(int number)
{
    // Removing a file that does not exist returns false instead of throwing, so unwritten numbers
    // are fine.
    std::filesystem::remove(QuestionPath(number));
}

void CHeadlessPlayer::RemoveAllQuestions()
{
    for (int n = 1; n <= CQuestionView::kPoolSize; ++n)
        RemoveQuestion(n);
}

void CHeadlessPlayer::WritePicture(int index, COLORREF colour, int width, int height)
{
    WriteFile(NumberedPath(GamePath("Data/picture"), index, "bmp"), SolidBmp(colour, width, height));
}

void CHeadlessPlayer::WriteOptions(int questionCount, BOOL showText, BOOL showHtml, BOOL print)
{
    COptions options;
    options.m_nQuestionCount = questionCount;
    options.m_bShowText = showText;
    options.m_bShowHtml = showHtml;
    options.m_bPrint = print;
    if (!WriteOptionFile(options))
        throw std::runtime_error("cannot write the option file");
}

void CHeadlessPlayer::SetClock(std::time_t seconds)
{
    // The seconds value is captured by value, so every draw sees the same fixed time until it is
    // replaced or cleared.
    CQuestionView::SetTimeSource([seconds] { return seconds; });
}

CQuestionView& CHeadlessPlayer::View()
{
    if (!m_pView)
        m_pView = std::make_unique<CQuestionView>();
    return *m_pView;
}

const CBitmap& CHeadlessPlayer::Pass()
{
    CQuestionView& view = View();
    // A new canvas each pass keeps earlier drawing out of the result; Canvas and Pixel then read
    // this one.
    m_pCanvas = std::make_unique<CBitmap>(kCanvasWidth, kCanvasHeight);
    CCanvasDC dc(m_pCanvas.get());
    view.DrawScreen(&dc);
    return *m_pCanvas;
}

void CHeadlessPlayer::Passes(int count)
{
    for (int i = 0; i < count; ++i)
        Pass();
}

COLORREF CHeadlessPlayer::Pixel(int x, int y) const
{
    CCanvasDC dc(m_pCanvas.get());
    return dc.GetPixel(x, y);
}

void CHeadlessPlayer::MoveTo(int x, int y)
{
    // The highlight is drawn straight onto the latest canvas without a pass, as the window would
    // show it.
    CCanvasDC window(m_pCanvas.get());
    View().OnMouseMove(&window, x, y);
}

void CHeadlessPlayer::Press(int x, int y)
{
    View().OnLButtonDown(x, y);
}

void CHeadlessPlayer::Release(int x, int y)
{
    View().OnLButtonUp(x, y);
}

const CBitmap& CHeadlessPlayer::Click(int x, int y)
{
    MoveTo(x, y);
    Press(x, y);
    Release(x, y);
    return Pass();
}

const CBitmap& CHeadlessPlayer::Key(unsigned vk)
{
    View().OnKeyDown(vk);
    return Pass();
}

void CHeadlessPlayer::ClickChoice(int choice)
{
    // Clicks 10 px in from the choice's left edge at its vertical centre; a rectangle with top 100
    // and bottom 140 is clicked at y = 120.
    const RECT& rc = View().GetChoiceRect(choice);
    Click(rc.left + 10, (rc.top + rc.bottom) / 2);
}

void CHeadlessPlayer::PlayWholeTestByMouse(int choice)
{
    Pass();
    ClickStart();
    const int count = View().GetQuestionCount();
    // The count is read once after Start; the loop ends early if the view leaves STATE_ASKING. The
    // Pass first lays out the choices that ClickChoice reads.
    for (int i = 0; i < count && View().GetState() == STATE_ASKING; ++i) {
        Pass();
        ClickChoice(choice);
        ClickButton();
    }
}
