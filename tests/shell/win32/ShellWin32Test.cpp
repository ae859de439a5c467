// The Windows edition's shell in-process under Wine: the options dialog driven through its
// controls, the menu and its enable rules, the frame's size and style, the launcher's commands and
// the instance name.
#include "canvas/CBitmap.h"
#include "canvas/CanvasDC.h"
#include "canvas/DeviceScale.h"
#include "content/Globals.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "platform/win32/Wide.h"
#include "report/Reports.h"
#include "shell/win32/CAboutDlg.h"
#include "shell/win32/CEditOptionDlg.h"
#include "shell/win32/CMainFrame.h"
#include "shell/win32/CWinLauncher.h"
#include "shell/win32/CWinPrinterService.h"
#include "shell/win32/CZelvikApp.h"
#include "shell/win32/CZelvikDoc.h"
#include "shell/win32/CZelvikView.h"
#include "shell/win32/Dpi.h"
#include "shell/win32/Resource.h"
#include "shell/win32/ShellText.h"
#include "shell/win32/SystemLibrary.h"

#include <commctrl.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CRecordingMessages : public IMessageService {
public:
    void ShowMessage(const std::string& textSjis, MessageIcon icon) override
    {
        texts.push_back(ToUtf8(textSjis));
        icons.push_back(icon);
    }
    std::vector<std::string> texts;
    std::vector<MessageIcon> icons;
};

class ShellWin32 : public testing::Test {
protected:
    void SetUp() override
    {
        LoadCommonControls();
        SetServices(CServices { &m_messages, nullptr, nullptr });
    }
    void TearDown() override { SetServices(CServices {}); }

    CRecordingMessages m_messages;
};

class OptionsDialog : public ShellWin32 {
protected:
    // Opens the dialog with the given values, as the options command does. It stays hidden: the X
    // server has no window manager, and Wine waits for one on every window it shows or hides.
    HWND Open(int count, int notepad, int browser, int printer)
    {
        m_dialog.m_nCount = count;
        m_dialog.m_bNotepad = notepad;
        m_dialog.m_bBrowser = browser;
        m_dialog.m_bPrinter = printer;
        return m_dialog.Create(nullptr);
    }
    HWND Item(int id) const { return GetDlgItem(m_dialog.GetSafeHwnd(), id); }
    std::wstring Text(int id) const
    {
        wchar_t text[128] = {};
        GetWindowTextW(Item(id), text, 128);
        return text;
    }
    void SetText(int id, const std::wstring& text) { SetWindowTextW(Item(id), text.c_str()); }
    void Click(int id) { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    bool Open() const { return m_dialog.GetSafeHwnd() && IsWindow(m_dialog.GetSafeHwnd()); }
    // Presses one of the spin control's arrows.
    void Spin(bool up)
    {
        HWND spin = Item(IDC_SPIN_COUNT);
        RECT r;
        GetClientRect(spin, &r);
        const LPARAM at = MAKELPARAM((r.right - r.left) / 2, up ? 2 : r.bottom - 3);
        SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(spin, WM_LBUTTONUP, 0, at);
    }

    CEditOptionDlg m_dialog;
};

TEST_F(OptionsDialog, ValidatesTheCountWithItsMessagesInOrder)
{
    const char* const kNoInteger = "整数を入力してください。";
    const char* const kOutOfRange = "1 から 25 までの整数を入力してください。";
    struct Case {
        const wchar_t* field;
        const char* message; // null: accepted
        int count;
    };
    const Case cases[] = {
        { L"0", kOutOfRange, 0 },
        { L"26", kOutOfRange, 0 },
        { L"-3", kOutOfRange, 0 },
        { L"", kNoInteger, 0 },
        { L"abc", kNoInteger, 0 },
        { L"問", kNoInteger, 0 },
        { L" 7", nullptr, 7 }, // leading blanks are allowed
        { L"7abc", nullptr, 7 }, // anything after the digits is ignored
        { L"12問", nullptr, 12 },
        { L"1", nullptr, 1 },
        { L"25", nullptr, 25 },
    };
    for (const Case& c : cases) {
        m_messages.texts.clear();
        ASSERT_TRUE(Open(10, 1, 0, 1));
        SetText(IDC_EDIT_COUNT, c.field);
        Click(IDOK);
        if (c.message) {
            ASSERT_EQ(m_messages.texts.size(), 1u) << ToUtf8(SjisFromWide(c.field));
            EXPECT_EQ(m_messages.texts[0], c.message);
            EXPECT_EQ(m_messages.icons[0], MessageIcon::Exclamation);
            EXPECT_TRUE(Open()) << "the dialog closed on a bad count";
            // The field gets the focus with its whole text selected.
            EXPECT_EQ(GetFocus(), Item(IDC_EDIT_COUNT));
            DWORD start = 1;
            DWORD end = 0;
            SendMessageW(Item(IDC_EDIT_COUNT), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, wcslen(c.field));
            DestroyWindow(m_dialog.GetSafeHwnd());
        } else {
            EXPECT_TRUE(m_messages.texts.empty()) << m_messages.texts[0];
            EXPECT_FALSE(Open());
            EXPECT_EQ(m_dialog.Result(), IDOK);
            EXPECT_EQ(m_dialog.m_nCount, c.count);
            EXPECT_EQ(m_dialog.m_bNotepad, 1);
            EXPECT_EQ(m_dialog.m_bBrowser, 0);
            EXPECT_EQ(m_dialog.m_bPrinter, 1);
        }
    }
}

TEST_F(OptionsDialog, ChecksBoxesFromFlagsAndReadsThemBackAsZeroOrOne)
{
    ASSERT_TRUE(Open(5, 2, 7, 0));
    EXPECT_EQ(Text(IDC_EDIT_COUNT), L"5");
    EXPECT_EQ(IsDlgButtonChecked(m_dialog.GetSafeHwnd(), IDC_CHECK_NOTEPAD), BST_CHECKED); // 2 shows checked
    EXPECT_EQ(IsDlgButtonChecked(m_dialog.GetSafeHwnd(), IDC_CHECK_BROWSER), BST_UNCHECKED); // 7 counts as 0
    EXPECT_EQ(IsDlgButtonChecked(m_dialog.GetSafeHwnd(), IDC_CHECK_PRINTER), BST_UNCHECKED);
    Click(IDOK);
    EXPECT_EQ(m_dialog.Result(), IDOK);
    EXPECT_EQ(m_dialog.m_bNotepad, 1);
    EXPECT_EQ(m_dialog.m_bBrowser, 0);
    EXPECT_EQ(m_dialog.m_bPrinter, 0);
}

TEST_F(OptionsDialog, UncheckingEveryFormGreysOkWhichThenConfirmsNothing)
{
    ASSERT_TRUE(Open(10, 1, 0, 0));
    EXPECT_TRUE(IsWindowEnabled(Item(IDOK)));
    Click(IDC_CHECK_NOTEPAD);
    EXPECT_FALSE(IsWindowEnabled(Item(IDOK)));
    // Neither a click nor Enter (the dialog manager's IDOK) confirms while OK is grey.
    Click(IDOK);
    SendMessageW(m_dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(Open());
    for (int box : { IDC_CHECK_BROWSER, IDC_CHECK_PRINTER, IDC_CHECK_NOTEPAD }) {
        Click(box);
        EXPECT_TRUE(IsWindowEnabled(Item(IDOK))) << box;
        Click(box);
        EXPECT_FALSE(IsWindowEnabled(Item(IDOK))) << box;
    }
    Click(IDC_CHECK_PRINTER);
    Click(IDOK);
    EXPECT_EQ(m_dialog.Result(), IDOK);
    EXPECT_EQ(m_dialog.m_bNotepad, 0);
    EXPECT_EQ(m_dialog.m_bPrinter, 1);
}

TEST_F(OptionsDialog, OpensWithOkEnabledEvenWithNoForm)
{
    ASSERT_TRUE(Open(3, 0, 0, 0));
    EXPECT_TRUE(IsWindowEnabled(Item(IDOK)));
    Click(IDOK);
    EXPECT_EQ(m_dialog.Result(), IDOK);
    EXPECT_EQ(m_dialog.m_nCount, 3);
}

TEST_F(OptionsDialog, CancelKeepsTheValues)
{
    ASSERT_TRUE(Open(10, 1, 0, 0));
    SetText(IDC_EDIT_COUNT, L"20");
    Click(IDC_CHECK_BROWSER);
    Click(IDCANCEL);
    EXPECT_EQ(m_dialog.Result(), IDCANCEL);
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_dialog.m_nCount, 10);
    EXPECT_TRUE(m_messages.texts.empty());
}

TEST_F(OptionsDialog, SpinStepsWithinOneToTwentyFive)
{
    struct Case {
        const wchar_t* field;
        bool up;
        const wchar_t* after;
    };
    const Case cases[] = {
        { L"10", true, L"11" },
        { L"10", false, L"9" },
        { L"25", true, L"25" }, // no wrapping at the ends
        { L"1", false, L"1" },
        { L"", true, L"1" }, // no number: the nearer end
        { L"abc", false, L"1" },
        { L"30", false, L"25" },
        { L"0", true, L"1" },
        { L"12問", true, L"13" },
    };
    ASSERT_TRUE(Open(10, 1, 0, 0));
    // The spin control takes the right end of the count field, which becomes narrower by its width.
    RECT field { 151, 12, 151 + 35, 12 + 14 };
    MapDialogRect(m_dialog.GetSafeHwnd(), &field);
    RECT edit;
    RECT spin;
    GetWindowRect(Item(IDC_EDIT_COUNT), &edit);
    GetWindowRect(Item(IDC_SPIN_COUNT), &spin);
    MapWindowPoints(nullptr, m_dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&edit), 2);
    MapWindowPoints(nullptr, m_dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&spin), 2);
    // It overlaps the field's border by a few pixels.
    EXPECT_LE(spin.right, field.right);
    EXPECT_GE(spin.right, field.right - 4);
    EXPECT_LE(edit.right, spin.left + 2);
    EXPECT_EQ(edit.left, field.left);
    EXPECT_TRUE(GetWindowLongW(Item(IDC_SPIN_COUNT), GWL_STYLE) & UDS_SETBUDDYINT);
    int lower = 0;
    int upper = 0;
    SendMessageW(Item(IDC_SPIN_COUNT), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
        reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 25);
    for (const Case& c : cases) {
        SetText(IDC_EDIT_COUNT, c.field);
        Spin(c.up);
        EXPECT_EQ(Text(IDC_EDIT_COUNT), c.after)
            << (c.up ? "up from " : "down from ") << ToUtf8(SjisFromWide(c.field));
    }
}

TEST_F(OptionsDialog, TemplateIsLaidOutInDialogUnitsWithTheGothicFont)
{
    ASSERT_TRUE(Open(10, 1, 0, 0));
    HWND dialog = m_dialog.GetSafeHwnd();
    wchar_t caption[64] = {};
    GetWindowTextW(dialog, caption, 64);
    EXPECT_STREQ(caption, L"カナリエの設定");
    LOGFONTW font {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
    RECT size { 0, 0, 211, 143 };
    MapDialogRect(dialog, &size);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    RECT ok { 103, 125, 153, 139 };
    MapDialogRect(dialog, &ok);
    RECT okOnScreen;
    GetWindowRect(Item(IDOK), &okOnScreen);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&okOnScreen), 2);
    EXPECT_EQ(okOnScreen.left, ok.left);
    EXPECT_EQ(okOnScreen.top, ok.top);
    EXPECT_EQ(Text(IDCANCEL), L"ｷｬﾝｾﾙ");
    EXPECT_EQ(Text(IDC_CHECK_PRINTER), L"印刷 ( B5用紙 )");
    EXPECT_TRUE(GetWindowLongW(Item(IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
}

std::wstring MenuText(HMENU menu, UINT position)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

TEST_F(ShellWin32, MenuHoldsTheCommandsWithTheirTextsAndAccessKeys)
{
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_TRUE(bar);
    struct Item {
        UINT id; // 0 for a separator
        const wchar_t* text;
    };
    struct Popup {
        const wchar_t* title;
        std::vector<Item> items;
    };
    const Popup popups[] = {
        { L"ファイル(&F)",
            { { ID_RETURN_TITLE, L"タイトルに戻る(&T)" }, { 0, L"" },
                { ID_APP_EXIT, L"アプリケーションの終了(&X)" } } },
        { L"編集(&E)", { { ID_EDIT_OPTIONS, L"オプション(&O)..." } } },
        { L"やり直し(&R)",
            { { ID_BACK_QUESTION, L"一つ前の質問に戻る(&B)" }, { 0, L"" },
                { ID_RESTART_SAME, L"同じ質問で最初からやり直す(&S)" },
                { ID_RESTART_OTHER, L"別の質問で最初からやり直す(&O)" } } },
        { L"ヘルプ(&H)", { { ID_APP_ABOUT, L"カナリエのバージョン情報(&A)..." } } },
    };
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    for (UINT p = 0; p < 4; ++p) {
        EXPECT_EQ(MenuText(bar, p), popups[p].title);
        HMENU popup = GetSubMenu(bar, static_cast<int>(p));
        ASSERT_TRUE(popup);
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(popups[p].items.size()));
        for (UINT i = 0; i < popups[p].items.size(); ++i) {
            const Item& item = popups[p].items[i];
            if (item.id == 0) {
                EXPECT_TRUE(GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR) << p << "/" << i;
                continue;
            }
            EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), item.id);
            EXPECT_EQ(MenuText(popup, i), item.text);
        }
    }
    DestroyMenu(bar);
}

TEST_F(ShellWin32, CommandsAreEnabledByTheStateOfTheTest)
{
    CZelvikDoc document;
    CMainFrame frame(nullptr, &document);
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    const UINT testCommands[] = { ID_RETURN_TITLE, ID_BACK_QUESTION, ID_RESTART_SAME, ID_RESTART_OTHER };
    auto grey = [&](UINT id) { return (GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };

    frame.UpdateCommands(bar);
    for (UINT id : testCommands)
        EXPECT_TRUE(grey(id)) << id << " on the title";
    EXPECT_FALSE(grey(ID_EDIT_OPTIONS));

    // Enter on the title's focused Start button, once it has been drawn, begins a test.
    CBitmap canvas(CZelvikView::kCanvasWidth, CZelvikView::kCanvasHeight);
    {
        CCanvasDC dc(&canvas);
        document.m_questionView.DrawScreen(&dc);
    }
    document.m_questionView.OnKeyDown(VK_RETURN);
    ASSERT_EQ(document.m_questionView.GetState(), STATE_ASKING);
    frame.UpdateCommands(bar);
    for (UINT id : testCommands)
        EXPECT_FALSE(grey(id)) << id << " during a test";
    EXPECT_TRUE(grey(ID_EDIT_OPTIONS));
    EXPECT_FALSE(grey(ID_APP_EXIT));
    EXPECT_FALSE(grey(ID_APP_ABOUT));

    document.OnReturnToTitle();
    frame.UpdateCommands(bar);
    EXPECT_TRUE(grey(ID_RETURN_TITLE));
    EXPECT_FALSE(grey(ID_EDIT_OPTIONS));
    DestroyMenu(bar);
}

TEST_F(ShellWin32, FrameShowsTheWholeCanvasAreaCentredAndCannotBeResized)
{
    CZelvikApp app;
    CZelvikDoc document;
    CMainFrame frame(&app, &document);
    ASSERT_TRUE(frame.Create());
    HWND window = frame.GetSafeHwnd();
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    // The view has a sunken edge, and inside it the whole 630 x 460 picture area.
    HWND view = frame.GetView()->GetSafeHwnd();
    EXPECT_TRUE(GetWindowLongW(view, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT client;
    GetClientRect(view, &client);
    EXPECT_EQ(client.right, CZelvikView::kClientWidth);
    EXPECT_EQ(client.bottom, CZelvikView::kClientHeight);
    RECT viewOuter;
    GetWindowRect(view, &viewOuter);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    EXPECT_GT(edge, 0);
    EXPECT_EQ(viewOuter.right - viewOuter.left, CZelvikView::kClientWidth + 2 * edge);
    // The frame's client area is the view with its edge, no more.
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, viewOuter.right - viewOuter.left);
    EXPECT_EQ(client.bottom, viewOuter.bottom - viewOuter.top);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
    wchar_t caption[32] = {};
    GetWindowTextW(window, caption, 32);
    EXPECT_STREQ(caption, L"カナリエ");

    // A timer tick is one redraw pass.
    const int passes = frame.GetView()->PassCount();
    SendMessageW(frame.GetView()->GetSafeHwnd(), WM_TIMER, CZelvikView::kTimerId, 0);
    EXPECT_EQ(frame.GetView()->PassCount(), passes + 1);
}

TEST_F(ShellWin32, EndingSessionDeletesTheReportsAsAnExitDoes)
{
    CZelvikApp app;
    CZelvikDoc document;
    CMainFrame frame(&app, &document);
    ASSERT_TRUE(frame.Create());
    HWND window = frame.GetSafeHwnd();
    // The reports must be this run's own (a run takes away only what it wrote): play a one-question
    // test by keys to its reports.
    CQuestionView& test = document.m_questionView;
    test.SetOptions(1, 1, 1, 0);
    CBitmap canvas(CZelvikView::kCanvasWidth, CZelvikView::kCanvasHeight);
    auto pass = [&] {
        CCanvasDC dc(&canvas);
        test.DrawScreen(&dc);
    };
    pass();
    for (UINT key : { VK_RETURN, VK_DOWN, VK_RETURN, VK_UP, VK_RETURN }) {
        test.OnKeyDown(key);
        pass();
    }
    ASSERT_EQ(test.GetState(), STATE_TITLE);
    const std::string reports[] = { TextReportPath(), HtmlReportPath() };
    for (const std::string& path : reports)
        ASSERT_TRUE(FileExists(path)) << path;

    EXPECT_TRUE(SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    // A session that goes on after all (another program refused) changes nothing.
    SendMessageW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    for (const std::string& path : reports)
        EXPECT_TRUE(FileExists(path)) << path;

    SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    for (const std::string& path : reports)
        EXPECT_FALSE(FileExists(path)) << path;
    // No pass runs after it, so no report is written again.
    const int passes = frame.GetView()->PassCount();
    SendMessageW(frame.GetView()->GetSafeHwnd(), WM_TIMER, CZelvikView::kTimerId, 0);
    EXPECT_EQ(frame.GetView()->PassCount(), passes);
}

// The picture area in device pixels at the DPIs a screen commonly has.
struct DpiSize {
    UINT dpi;
    int width;
    int height;
};
constexpr DpiSize kPictureAreas[]
    = { { 96, 630, 460 }, { 120, 788, 575 }, { 144, 945, 690 }, { 192, 1260, 920 } };

const DpiSize* PictureAreaAt(UINT dpi)
{
    for (const DpiSize& size : kPictureAreas) {
        if (size.dpi == dpi)
            return &size;
    }
    return nullptr;
}

// The DPI the run set the system to (the DPI tests' script sets it), or 0 when it set none.
UINT ExpectedDpi()
{
    const char* value = std::getenv("ZELVIK_EXPECT_DPI");
    return value ? static_cast<UINT>(std::atoi(value)) : 0;
}

// A left click on the view at a client-area pixel.
void ClickClient(HWND view, POINT at)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(view, WM_LBUTTONUP, 0, where);
}

// Run at 96 DPI and again with the system at 144 and 192: the frame and the view take the size of
// the picture area at the window's DPI, the canvas is drawn at its scale, and a click on the screen
// reaches the test object where the player sees the button.
TEST_F(ShellWin32, DpiSizesTheViewAndDrawsTheCanvasAtTheWindowsScale)
{
    CZelvikApp app;
    CZelvikDoc document;
    CMainFrame frame(&app, &document);
    ASSERT_TRUE(frame.Create());
    CZelvikView& view = *frame.GetView();
    const UINT dpi = WindowDpi(frame.GetSafeHwnd());
    if (const UINT expected = ExpectedDpi()) {
        ASSERT_EQ(dpi, expected) << "the system's DPI did not reach the window";
    }
    const DpiSize* area = PictureAreaAt(dpi);
    ASSERT_NE(area, nullptr) << "no picture area known at " << dpi << " DPI";
    EXPECT_EQ(view.Dpi(), dpi);
    EXPECT_DOUBLE_EQ(view.DeviceScale(), dpi / 96.0);

    RECT client;
    GetClientRect(view.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, area->width);
    EXPECT_EQ(client.bottom, area->height);
    const CRect shown
        = view.CanvasToClient(CRect(0, 0, CZelvikView::kClientWidth, CZelvikView::kClientHeight));
    EXPECT_EQ(shown.Width(), area->width);
    EXPECT_EQ(shown.Height(), area->height);
    // The frame holds the view with its edge and no more, centred on the primary screen.
    RECT viewOuter;
    GetWindowRect(view.GetSafeHwnd(), &viewOuter);
    GetClientRect(frame.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, viewOuter.right - viewOuter.left);
    EXPECT_EQ(client.bottom, viewOuter.bottom - viewOuter.top);
    RECT outer;
    GetWindowRect(frame.GetSafeHwnd(), &outer);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);

    // A pass draws the whole 640 x 480 canvas at the scale: the kept frame is its device pixels.
    SendMessageW(view.GetSafeHwnd(), WM_TIMER, CZelvikView::kTimerId, 0);
    ASSERT_NE(view.LatestFrame(), nullptr);
    EXPECT_EQ(view.LatestFrame()->Width(), DeviceEdge(CZelvikView::kCanvasWidth, view.DeviceScale()));
    EXPECT_EQ(view.LatestFrame()->Height(), DeviceEdge(CZelvikView::kCanvasHeight, view.DeviceScale()));

    // A click on the Start button near its bottom-right corner (canvas (598, 398)) starts the test.
    // Handed on unmapped, that client pixel would lie right of the button at any scale above 1.
    const CRect start = view.CanvasToClient(CRect(598, 398, 599, 399));
    ClickClient(view.GetSafeHwnd(), POINT { start.left, start.top });
    // The button's click is taken up by the next pass.
    SendMessageW(view.GetSafeHwnd(), WM_TIMER, CZelvikView::kTimerId, 0);
    EXPECT_EQ(document.m_questionView.GetState(), STATE_ASKING);
}

// The text of element `name` in the program's embedded manifest, or "" when it has none.
std::string ManifestSetting(const std::string& name)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!data)
        return {};
    const std::string manifest(data, SizeofResource(nullptr, found));
    const size_t open = manifest.find("<" + name + " ");
    const size_t begin = open == std::string::npos ? open : manifest.find('>', open);
    const size_t end = begin == std::string::npos ? begin : manifest.find("</" + name + ">", begin);
    return end == std::string::npos ? std::string() : manifest.substr(begin + 1, end - begin - 1);
}

// The program asks to be per-monitor aware (version 2 where the system has it, the first version
// before that, and the older setting before Windows 10); otherwise Windows would stretch its window
// as one bitmap and tell it 96 DPI on every screen. Wine treats every program as aware, so only the
// embedded manifest can show it here.
TEST(Manifest, DeclaresPerMonitorDpiAwareness)
{
    EXPECT_EQ(ManifestSetting("dpiAwareness"), "PerMonitorV2, PerMonitor");
    EXPECT_EQ(ManifestSetting("dpiAware"), "true/pm");
}

TEST_F(ShellWin32, ClientPixelsMapToTheCanvasPixelThatCoversThem)
{
    CZelvikDoc document;
    CZelvikView view(&document);
    struct Case {
        UINT dpi;
        int client; // a client-area pixel, on either axis
        int canvas; // the canvas pixel whose device pixels hold it
    };
    const Case cases[] = {
        { 96, 0, 0 },
        { 96, 629, 629 },
        { 96, -1, -1 },
        // At 150 percent canvas pixels take one or two device pixels by turns: 0-1, 2, 3-4, 5 ...
        { 144, 0, 0 },
        { 144, 1, 0 },
        { 144, 2, 1 },
        { 144, 3, 2 },
        { 144, 4, 2 },
        { 144, 5, 3 },
        { 144, 944, 629 },
        { 144, -1, -1 },
        { 144, -2, -2 },
        { 144, -3, -2 },
        { 144, -4, -3 },
        { 192, 0, 0 },
        { 192, 1, 0 },
        { 192, 2, 1 },
        { 192, 1259, 629 },
        { 192, -1, -1 },
        { 192, -3, -2 },
    };
    for (const Case& c : cases) {
        view.OnDpiChanged(c.dpi);
        const POINT at = view.ClientToCanvas(POINT { c.client, c.client });
        EXPECT_EQ(at.x, c.canvas) << c.client << " at " << c.dpi;
        EXPECT_EQ(at.y, c.canvas) << c.client << " at " << c.dpi;
        // And the canvas pixel shows on that client pixel.
        const CRect shown = view.CanvasToClient(CRect(c.canvas, c.canvas, c.canvas + 1, c.canvas + 1));
        EXPECT_LE(shown.left, c.client) << c.client << " at " << c.dpi;
        EXPECT_GT(shown.right, c.client) << c.client << " at " << c.dpi;
    }
    // Rectangles that meet on the canvas meet on the screen.
    view.OnDpiChanged(144);
    EXPECT_EQ(view.CanvasToClient(CRect(1, 1, 3, 3)), (RECT { 2, 2, 5, 5 }));
    EXPECT_EQ(view.CanvasToClient(CRect(3, 0, 5, 1)).left, view.CanvasToClient(CRect(1, 1, 3, 3)).right);
}

// Text is measured and drawn at the scaled font on a scaled canvas; the pool's texts still take the
// same lines at every scale, so the choices, and with them every hit rectangle, stand where they
// stand at 100 percent.
TEST_F(ShellWin32, QuestionScreensAreLaidOutTheSameAtEveryDpi)
{
    CZelvikDoc document;
    CQuestionView& test = document.m_questionView;
    test.SetOptions(8, 0, 0, 0);
    auto pass = [&](double scale) {
        CBitmap canvas(
            DeviceEdge(CZelvikView::kCanvasWidth, scale), DeviceEdge(CZelvikView::kCanvasHeight, scale));
        CCanvasDC dc(&canvas, scale);
        test.DrawScreen(&dc);
    };
    pass(1.0);
    test.OnKeyDown(VK_RETURN);
    ASSERT_EQ(test.GetState(), STATE_ASKING);
    for (int question = 0; question < 8; ++question) {
        pass(1.0);
        RECT atOne[CQuestion::kMaxChoices];
        for (int i = 0; i < CQuestion::kMaxChoices; ++i)
            atOne[i] = test.GetChoiceRect(i);
        for (const double scale : { 1.5, 2.0 }) {
            pass(scale);
            for (int i = 0; i < CQuestion::kMaxChoices; ++i)
                EXPECT_EQ(test.GetChoiceRect(i), atOne[i])
                    << "question " << question << " choice " << i << " at " << scale;
        }
        // Answer and go on.
        test.OnKeyDown(VK_DOWN);
        pass(1.0);
        test.OnKeyDown(VK_RETURN);
    }
}

TEST_F(ShellWin32, MoveToAScreenOfAnotherDpiTakesTheSuggestedPlaceAndTheNewScale)
{
    CZelvikApp app;
    CZelvikDoc document;
    CMainFrame frame(&app, &document);
    ASSERT_TRUE(frame.Create());
    HWND window = frame.GetSafeHwnd();
    CZelvikView& view = *frame.GetView();
    const UINT from = view.Dpi();
    const UINT to = from == 192 ? 144 : 192;
    const RECT size = CMainFrame::FrameRect(CMainFrame::FrameStyle(), 0, 0, to);
    RECT suggested { 40, 30, 40 + (size.right - size.left), 30 + (size.bottom - size.top) };
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));

    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 40);
    EXPECT_EQ(outer.top, 30);
    EXPECT_EQ(view.Dpi(), to);
    const DpiSize* area = PictureAreaAt(to);
    ASSERT_NE(area, nullptr);
    RECT client;
    GetClientRect(view.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, area->width);
    EXPECT_EQ(client.bottom, area->height);
    RECT viewOuter;
    GetWindowRect(view.GetSafeHwnd(), &viewOuter);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, viewOuter.right - viewOuter.left);
    EXPECT_EQ(client.bottom, viewOuter.bottom - viewOuter.top);
    // The next pass is drawn at the new scale.
    SendMessageW(view.GetSafeHwnd(), WM_TIMER, CZelvikView::kTimerId, 0);
    ASSERT_NE(view.LatestFrame(), nullptr);
    EXPECT_EQ(view.LatestFrame()->Width(), DeviceEdge(CZelvikView::kCanvasWidth, to / 96.0));
}

// The dialogs are laid out in dialog units of their font, which the system makes at the window's
// DPI: they grow with it.
TEST_F(OptionsDialog, DpiScalesTheDialogThroughItsFont)
{
    ASSERT_TRUE(Open(10, 1, 0, 0));
    HWND dialog = m_dialog.GetSafeHwnd();
    const UINT dpi = WindowDpi(dialog);
    if (const UINT expected = ExpectedDpi()) {
        ASSERT_EQ(dpi, expected);
    }
    LOGFONTW font {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    // The template's 9 points at the DPI.
    EXPECT_EQ(std::abs(font.lfHeight), MulDiv(9, static_cast<int>(dpi), 72));
    RECT size { 0, 0, 211, 143 };
    MapDialogRect(dialog, &size);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
}

TEST(FrameGeometry, CornerGoesNegativeOnAScreenSmallerThanTheWindow)
{
    const RECT r = CMainFrame::FrameRect(CMainFrame::FrameStyle(), 600, 400);
    EXPECT_LT(r.left, 0);
    EXPECT_LT(r.top, 0);
    EXPECT_EQ(r.left, (600 - (r.right - r.left)) / 2);
}

TEST(Launcher, TextFilesOpenInNotepadAndEverythingElseByTheOpenVerb)
{
    struct Case {
        const char* target;
        const wchar_t* file;
        const wchar_t* parameters;
    };
    const Case cases[] = {
        { "C:\\My Games\\Data\\temp.txt", L"notepad.exe", L"\"C:\\My Games\\Data\\temp.txt\"" },
        { "C:\\g\\Data\\TEMP.TXT", L"notepad.exe", L"\"C:\\g\\Data\\TEMP.TXT\"" },
        { "C:\\g\\Data\\temp.html", L"C:\\g\\Data\\temp.html", L"" },
        { "https://zelvik.example.org/", L"https://zelvik.example.org/", L"" },
    };
    for (const Case& c : cases) {
        const CWinLauncher::CLaunch launch = CWinLauncher::LaunchFor(c.target);
        EXPECT_EQ(launch.file, c.file) << c.target;
        EXPECT_EQ(launch.parameters, c.parameters) << c.target;
    }
    // A path (UTF-8) reaches the system as the same characters, whether code page 932 has them or not.
    const CWinLauncher::CLaunch japanese = CWinLauncher::LaunchFor("C:\\ゲーム\\Zoë\\한글😀\\Data\\temp.txt");
    EXPECT_EQ(japanese.parameters, L"\"C:\\ゲーム\\Zoë\\한글😀\\Data\\temp.txt\"");
    const CWinLauncher::CLaunch page = CWinLauncher::LaunchFor("C:\\Zoë\\한글😀\\Data\\temp.html");
    EXPECT_EQ(page.file, L"C:\\Zoë\\한글😀\\Data\\temp.html");
}

TEST(InstanceName, IsTheProgramFileNameWithoutFolderAndExtension)
{
    EXPECT_EQ(CZelvikApp::InstanceNameOf(L"C:\\Games\\Zelvik.exe"), L"Zelvik");
    EXPECT_EQ(CZelvikApp::InstanceNameOf(L"Z:\\tmp\\Other.exe"), L"Other");
    EXPECT_EQ(CZelvikApp::InstanceNameOf(L"C:\\a.b\\zelvik.v2.exe"), L"zelvik.v2");
    EXPECT_EQ(CZelvikApp::InstanceNameOf(L"zelvik"), L"zelvik");
}

} // namespace

namespace {

TEST_F(ShellWin32, DialogThatCannotOpenTellsThePlayer)
{
    // A template the program does not hold: the system refuses the dialog box (-1), as it does when
    // it is short of memory or windows. The About and Options boxes open through the same call.
    EXPECT_EQ(ShowDialogBox(0x7FF0, nullptr, nullptr, 0), -1);
    ASSERT_EQ(m_messages.texts.size(), 1u);
    EXPECT_EQ(m_messages.texts[0], "ダイアログボックスを開けません。");
    EXPECT_EQ(m_messages.icons[0], MessageIcon::Error);
}

TEST_F(ShellWin32, NoPrinterAndAPrinterThatWillNotOpenGetMessagesOfTheirOwn)
{
    EXPECT_EQ(CWinPrinterService::OpenNamedPrinter(L""), nullptr);
    EXPECT_EQ(CWinPrinterService::OpenNamedPrinter(L"カナリエ試験用の無いプリンタ"), nullptr);
    ASSERT_EQ(m_messages.texts.size(), 2u);
    EXPECT_EQ(m_messages.texts[0], "プリンタが見つかりません。印刷できません。");
    EXPECT_EQ(m_messages.texts[1], "プリンタ「カナリエ試験用の無いプリンタ」を開けません。印刷できません。");
}

TEST_F(ShellWin32, LaunchThatTheShellRefusesShowsTheGivenMessage)
{
    CWinLauncher launcher;
    launcher.Open("Z:\\no\\such\\folder\\temp.html", ToSjis("ブラウザが起動できません"));
    ASSERT_EQ(m_messages.texts.size(), 1u);
    EXPECT_EQ(m_messages.texts[0], "ブラウザが起動できません");
    EXPECT_EQ(m_messages.icons[0], MessageIcon::Exclamation);
}

TEST_F(ShellWin32, AboutBoxHasNoCaptionAndOffersTheSupportSiteFirst)
{
    HWND about = CreateDialogParamW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUTBOX), nullptr, CAboutDlg::DialogProc, 0);
    ASSERT_TRUE(about);
    const LONG style = GetWindowLongW(about, GWL_STYLE);
    EXPECT_FALSE((style & WS_CAPTION) == WS_CAPTION);
    EXPECT_FALSE(style & WS_SYSMENU);
    EXPECT_TRUE(style & DS_MODALFRAME);
    // The first tab stop is the support-site button, captioned with the address and the default
    // button; OK starts a group.
    HWND site = GetDlgItem(about, IDC_SUPPORT_SITE);
    EXPECT_EQ(GetNextDlgTabItem(about, nullptr, FALSE), site);
    EXPECT_EQ(SendMessageW(about, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_SUPPORT_SITE, DC_HASDEFID));
    wchar_t caption[128] = {};
    GetWindowTextW(site, caption, 128);
    EXPECT_EQ(SjisFromWide(caption), g_strSupportSite);
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(about, IDOK), GWL_STYLE) & WS_GROUP);
    RECT size { 0, 0, 235, 89 };
    MapDialogRect(about, &size);
    RECT client;
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    DestroyWindow(about);
}

} // namespace

namespace {

TEST_F(ShellWin32, LaterCopyRestoresTheMarkedWindowAndFindsNoneUnmarked)
{
    const std::wstring name = L"zelvik-activation-test";
    EXPECT_FALSE(CZelvikApp::ActivateRunningCopy(name));

    CZelvikApp app;
    CZelvikDoc document;
    CMainFrame frame(&app, &document);
    ASSERT_TRUE(frame.Create());
    HWND window = frame.GetSafeHwnd();
    ShowWindow(window, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(window));
    SetPropW(window, name.c_str(), reinterpret_cast<HANDLE>(1));
    EXPECT_TRUE(CZelvikApp::ActivateRunningCopy(name));
    EXPECT_FALSE(IsIconic(window));
    // Without the mark the walk finds nothing.
    RemovePropW(window, name.c_str());
    EXPECT_FALSE(CZelvikApp::ActivateRunningCopy(name));
}

} // namespace
