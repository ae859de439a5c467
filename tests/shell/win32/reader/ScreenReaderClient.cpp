// A screen reader's view of the running game, through oleacc.dll as NVDA or JAWS reads it: the
// view's client object from its window, its children, their roles, names, states and places, a
// WinEvent listener on the game's process, and a whole three-question test played through the
// objects' default actions alone. Prints what failed and exits non-zero on the first fault.
// Usage: screen_reader_client.exe   (the game must be running, its option file at 3 questions with
// every result form off)
// For bench/a11y_idle_windows.sh it also has two modes that test nothing:
//   --start          presses Enter in the game's view, as the player would, without asking for its tree
//   --listen SECONDS listens to every WinEvent, reads the view's whole tree once, and keeps listening
#include "platform/win32/Windows.h"
#include "shell/win32/Resource.h"

#include <ole2.h>
#include <oleacc.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct CHeard {
    DWORD event;
    LONG childId;
};

HWND g_hView = nullptr;
std::vector<CHeard> g_heard;

// Only what the game's view says of its own client object and its items.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window == g_hView && object == OBJID_CLIENT)
        g_heard.push_back({ event, child });
}

[[noreturn]] void Fail(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::fputs("FAIL: ", stdout);
    std::vprintf(format, args);
    std::fputs("\n", stdout);
    va_end(args);
    std::fflush(stdout);
    std::exit(1);
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Serves the listener's events and the apartment's calls for `ms` milliseconds.
void Pump(DWORD ms)
{
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

bool WaitFor(const std::function<bool()>& done, DWORD ms = 10000)
{
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        if (done())
            return true;
        Pump(50);
    }
    return done();
}

VARIANT Child(LONG id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

struct CItem {
    LONG id = 0;
    LONG role = 0;
    LONG state = 0;
    std::wstring name;
    RECT rc {};
};

class CReader {
public:
    explicit CReader(IAccessible* view)
        : m_pView(view)
    {
    }

    std::wstring Name(LONG id) const
    {
        BSTR name = nullptr;
        const HRESULT hr = m_pView->get_accName(Child(id), &name);
        if (FAILED(hr))
            Fail("accName(%ld) failed: 0x%08lx", id, static_cast<unsigned long>(hr));
        std::wstring text = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
        SysFreeString(name);
        return text;
    }

    LONG Role(LONG id) const { return Long(id, &IAccessible::get_accRole, "accRole"); }
    LONG State(LONG id) const { return Long(id, &IAccessible::get_accState, "accState"); }

    RECT Location(LONG id) const
    {
        long x = 0, y = 0, w = 0, h = 0;
        if (FAILED(m_pView->accLocation(&x, &y, &w, &h, Child(id))))
            Fail("accLocation(%ld) failed", id);
        return RECT { x, y, x + w, y + h };
    }

    // The children as a reader walks them: AccessibleChildren, then every property of each.
    std::vector<CItem> Items() const
    {
        long count = 0;
        if (FAILED(m_pView->get_accChildCount(&count)))
            Fail("accChildCount failed");
        std::vector<VARIANT> children(static_cast<size_t>(count));
        long got = 0;
        if (count > 0 && FAILED(AccessibleChildren(m_pView, 0, count, children.data(), &got)))
            Fail("AccessibleChildren failed");
        if (got != count)
            Fail("AccessibleChildren gave %ld of %ld children", got, count);
        std::vector<CItem> items;
        for (VARIANT& child : children) {
            if (child.vt != VT_I4)
                Fail("a child came as a variant of type %d, not a simple element", child.vt);
            IDispatch* object = nullptr;
            if (m_pView->get_accChild(child, &object) != S_FALSE || object)
                Fail("child %ld is not a simple element", child.lVal);
            CItem item;
            item.id = child.lVal;
            item.role = Role(item.id);
            item.state = State(item.id);
            item.name = Name(item.id);
            item.rc = Location(item.id);
            items.push_back(item);
        }
        return items;
    }

    const CItem* Find(const std::vector<CItem>& items, LONG id) const
    {
        for (const CItem& item : items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }

    HRESULT Press(LONG id) const { return m_pView->accDoDefaultAction(Child(id)); }

private:
    LONG Long(
        LONG id, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), const char* what) const
    {
        VARIANT value;
        VariantInit(&value);
        if (FAILED((m_pView->*get)(Child(id), &value)) || value.vt != VT_I4)
            Fail("%s(%ld) failed", what, id);
        return value.lVal;
    }

    IAccessible* m_pView;
};

// The slots' child ids the game gives its items.
constexpr LONG kGameName = 1;
constexpr LONG kStart = 2;
constexpr LONG kProgress = 3;
constexpr LONG kHeading = 4;
constexpr LONG kQuestionText = 5;
constexpr LONG kFirstChoice = 6;
constexpr LONG kQuestionButton = 13;

size_t Heard(DWORD event, LONG child, size_t from = 0)
{
    size_t n = 0;
    for (size_t i = from; i < g_heard.size(); ++i)
        n += g_heard[i].event == event && g_heard[i].childId == child;
    return n;
}

const char* EventName(DWORD event)
{
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        return "FOCUS";
    case EVENT_OBJECT_STATECHANGE:
        return "STATECHANGE";
    case EVENT_OBJECT_NAMECHANGE:
        return "NAMECHANGE";
    case EVENT_OBJECT_SHOW:
        return "SHOW";
    case EVENT_OBJECT_HIDE:
        return "HIDE";
    case EVENT_OBJECT_REORDER:
        return "REORDER";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
        return "DESCRIPTIONCHANGE";
    default:
        return nullptr;
    }
}

// Everything heard, numbered, for the log of a failure.
void PrintHeard()
{
    for (size_t i = 0; i < g_heard.size(); ++i) {
        if (const char* name = EventName(g_heard[i].event))
            std::printf("  %zu heard %s %ld\n", i, name, g_heard[i].childId);
    }
}

void Expect(bool ok, const char* what, size_t heardFrom)
{
    if (ok)
        return;
    PrintHeard();
    std::printf("  (this step's events start at %zu)\n", heardFrom);
    Fail("%s", what);
}

void CheckTitle(const CReader& reader)
{
    const std::vector<CItem> title = reader.Items();
    if (title.size() != 2 || title[0].id != kGameName || title[0].role != ROLE_SYSTEM_STATICTEXT
        || title[0].name != L"カナリエ" || title[1].id != kStart || title[1].role != ROLE_SYSTEM_PUSHBUTTON
        || title[1].name != L"スタート")
        Fail("the title holds other items than the game's name and the Start button");
    if (title[1].state & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE))
        Fail("the Start button cannot be pressed");
    // The Start button's face: canvas (450, 360), 150 x 40 with its edge, from the client's corner.
    POINT origin { 0, 0 };
    ClientToScreen(g_hView, &origin);
    const RECT& start = title[1].rc;
    if (start.left != origin.x + 450 || start.top != origin.y + 360 || start.right != origin.x + 598
        || start.bottom != origin.y + 398)
        Fail("the Start button stands at (%ld, %ld)-(%ld, %ld)", start.left, start.top, start.right,
            start.bottom);
}

// The child id of the last focus heard from `from` on, or -1.
LONG LastFocus(size_t from)
{
    LONG last = -1;
    for (size_t i = from; i < g_heard.size(); ++i) {
        if (g_heard[i].event == EVENT_OBJECT_FOCUS)
            last = g_heard[i].childId;
    }
    return last;
}

bool HasKeyboardFocus(HWND window)
{
    GUITHREADINFO info {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus == window;
}

HWND FindGame()
{
    HWND frame = nullptr;
    WaitFor(
        [&] {
            frame = FindWindowW(L"ZelvikFrame", nullptr);
            g_hView = frame ? FindWindowExW(frame, nullptr, L"ZelvikView", nullptr) : nullptr;
            return g_hView != nullptr;
        },
        30000);
    if (!g_hView)
        Fail("the game's window was not found");
    // Another program's frame of the same class would take the focus and the events from this one.
    if (FindWindowExW(nullptr, frame, L"ZelvikFrame", nullptr))
        Fail("more than one game window is open on the desktop");
    return frame;
}

// Every process's events, sorted by window: Wine delivers none to a hook bound to one process.
void Listen()
{
    if (!SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, OnWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT))
        Fail("SetWinEventHook failed");
}

// What a screen reader costs the game while it only listens: it has read the tree once.
int ListenOnly(DWORD seconds)
{
    FindGame();
    Listen();
    IAccessible* view = nullptr;
    if (FAILED(AccessibleObjectFromWindow(
            g_hView, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&view))))
        Fail("AccessibleObjectFromWindow failed");
    const std::vector<CItem> items = CReader(view).Items();
    std::printf("listening: %zu items\n", items.size());
    Pump(seconds * 1000);
    view->Release();
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        Fail("COM did not start");
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"--start") {
        FindGame();
        PostMessageW(g_hView, WM_KEYDOWN, VK_RETURN, 0);
        return 0;
    }
    if (mode == L"--listen" && argc > 2)
        return ListenOnly(static_cast<DWORD>(_wtoi(argv[2])));
    HWND frame = FindGame();
    Listen();

    // Before any client has asked for the tree, the game says nothing of its items: start a test with
    // Enter, go back to the title by the menu, and listen.
    Pump(500);
    PostMessageW(g_hView, WM_KEYDOWN, VK_RETURN, 0);
    Pump(1000);
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_RETURN_TITLE, 0), 0);
    Pump(1000);
    for (const CHeard& heard : g_heard) {
        if (heard.childId != CHILDID_SELF || heard.event == EVENT_OBJECT_REORDER
            || heard.event == EVENT_OBJECT_NAMECHANGE || heard.event == EVENT_OBJECT_STATECHANGE)
            Expect(false, "the game sent item events before any client asked for its tree", 0);
    }

    IAccessible* view = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(
        g_hView, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&view));
    if (FAILED(got) || !view)
        Fail("AccessibleObjectFromWindow failed: 0x%08lx", static_cast<unsigned long>(got));
    // One object, whichever interface it is reached by.
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    IDispatch* dispatch = nullptr;
    view->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&a));
    view->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(&dispatch));
    if (dispatch)
        dispatch->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&b));
    if (!a || a != b)
        Fail("the object's IUnknown differs between its interfaces");
    a->Release();
    b->Release();
    dispatch->Release();

    CReader reader(view);
    if (reader.Role(CHILDID_SELF) != ROLE_SYSTEM_CLIENT)
        Fail("the view is not a client object");
    RECT client;
    GetClientRect(g_hView, &client);
    POINT origin { 0, 0 };
    ClientToScreen(g_hView, &origin);
    const RECT self = reader.Location(CHILDID_SELF);
    if (self.left != origin.x || self.top != origin.y || self.right - self.left != client.right
        || self.bottom - self.top != client.bottom)
        Fail("the view's location is not its client area on the screen");

    if (!HasKeyboardFocus(g_hView))
        Fail("the game's view has not the keyboard focus");

    // The title: the game's name and the Start button, which starts the test by its action alone.
    if (reader.Name(CHILDID_SELF) != L"カナリエ")
        Fail("the title is named '%s'", Utf8(reader.Name(CHILDID_SELF)).c_str());
    CheckTitle(reader);
    if (reader.Press(kStart) != S_OK)
        Fail("the Start button refused its action");

    const std::wstring totals[] = { L"問題1（全3問）", L"問題2（全3問）", L"問題3（全3問）" };
    for (int question = 0; question < 3; ++question) {
        if (!WaitFor([&] { return reader.Name(CHILDID_SELF) == totals[question]; }))
            Fail(
                "question %d: the view is named '%s'", question + 1, Utf8(reader.Name(CHILDID_SELF)).c_str());
        std::vector<CItem> items = reader.Items();
        if (items.size() < 6)
            Fail("question %d: %zu items", question + 1, items.size());
        // Progress, heading and question as static texts, the choices as radio buttons, the button.
        const LONG statics[] = { kProgress, kHeading, kQuestionText };
        for (size_t i = 0; i < 3; ++i) {
            if (items[i].id != statics[i] || items[i].role != ROLE_SYSTEM_STATICTEXT || items[i].name.empty())
                Fail("question %d: item %zu is not the expected static text", question + 1, i);
        }
        if (items[0].name != totals[question])
            Fail("question %d: progress '%s'", question + 1, Utf8(items[0].name).c_str());
        // The progress bar's place: canvas (20, 5) to (16 x 3 + 204, 27), from the client's corner.
        const RECT progress = items[0].rc;
        if (progress.left != origin.x + 20 || progress.top != origin.y + 5
            || progress.right != origin.x + 16 * 3 + 204 || progress.bottom != origin.y + 27)
            Fail("question %d: the progress stands at (%ld, %ld)-(%ld, %ld)", question + 1, progress.left,
                progress.top, progress.right, progress.bottom);
        const size_t choices = items.size() - 4;
        for (size_t i = 0; i < choices; ++i) {
            const CItem& choice = items[3 + i];
            if (choice.id != kFirstChoice + static_cast<LONG>(i) || choice.role != ROLE_SYSTEM_RADIOBUTTON
                || choice.name.empty() || (choice.state & STATE_SYSTEM_CHECKED))
                Fail("question %d: choice %zu is not an unchecked, named radio button", question + 1, i + 1);
            if (choice.rc.left < origin.x || choice.rc.top <= progress.bottom
                || choice.rc.right <= choice.rc.left)
                Fail("question %d: choice %zu stands outside the canvas", question + 1, i + 1);
        }
        const CItem& button = items.back();
        if (button.id != kQuestionButton || button.role != ROLE_SYSTEM_PUSHBUTTON
            || !(button.state & STATE_SYSTEM_INVISIBLE))
            Fail("question %d: the button is not a hidden push button before an answer", question + 1);
        if (button.name != (question < 2 ? L"次の質問へ" : L"結果を表示する"))
            Fail("question %d: the button is named '%s'", question + 1, Utf8(button.name).c_str());
        if (reader.Press(kQuestionButton) == S_OK)
            Fail("question %d: the hidden button took a press", question + 1);

        // While a modal box is open, no action reaches the game, and the view, without the keyboard,
        // tells no focus: the pointer moves the highlight to the first choice all the same.
        if (question == 0) {
            PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, 0), 0);
            if (!WaitFor([&] { return !IsWindowEnabled(frame) && !HasKeyboardFocus(g_hView); }))
                Fail("the About box did not open");
            size_t from = g_heard.size();
            const HRESULT refused = reader.Press(kFirstChoice);
            POINT first { (items[3].rc.left + items[3].rc.right) / 2,
                (items[3].rc.top + items[3].rc.bottom) / 2 };
            ScreenToClient(g_hView, &first);
            PostMessageW(g_hView, WM_MOUSEMOVE, 0, MAKELPARAM(first.x, first.y));
            Pump(800);
            if (SUCCEEDED(refused) || (reader.State(kFirstChoice) & STATE_SYSTEM_CHECKED))
                Fail("a choice was pressed while the About box was open");
            VARIANT focus;
            VariantInit(&focus);
            Expect(view->get_accFocus(&focus) == S_FALSE && focus.vt == VT_EMPTY,
                "a focus was given while the view has not the keyboard", from);
            Expect(LastFocus(from) == -1, "focus was told while the view has not the keyboard", from);
            Expect(!(reader.State(kFirstChoice) & STATE_SYSTEM_FOCUSED),
                "the highlighted choice is focused without the keyboard", from);
            HWND box = nullptr;
            while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr))
                && GetWindow(box, GW_OWNER) != frame) { }
            if (!box)
                Fail("the About box has no window");
            // The keyboard comes back to the view: the highlighted choice is told after it.
            from = g_heard.size();
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            Expect(WaitFor([&] { return IsWindowEnabled(frame) && LastFocus(from) == kFirstChoice; }),
                "the highlighted choice's focus was not told once the view had the keyboard", from);
            Expect((reader.State(kFirstChoice) & STATE_SYSTEM_FOCUSED) != 0,
                "the highlighted choice is not focused", from);
            Pump(300);
        }

        // Answer with the last choice: it is checked, the button shows.
        const LONG answer = kFirstChoice + static_cast<LONG>(choices) - 1;
        size_t from = g_heard.size();
        if (reader.Press(answer) != S_OK)
            Fail("question %d: the choice refused its action", question + 1);
        Expect(WaitFor([&] { return (reader.State(answer) & STATE_SYSTEM_CHECKED) != 0; }),
            "the pressed choice was not checked", from);
        Expect(WaitFor([&] { return !(reader.State(kQuestionButton) & STATE_SYSTEM_INVISIBLE); }),
            "the button did not show after the answer", from);
        Pump(400);
        Expect(Heard(EVENT_OBJECT_STATECHANGE, answer, from) == 1,
            "the answer's state change was not heard once", from);
        Expect(Heard(EVENT_OBJECT_SHOW, kQuestionButton, from) == 1,
            "the button's showing was not heard once", from);
        for (LONG other = kFirstChoice; other < answer; ++other) {
            Expect(Heard(EVENT_OBJECT_STATECHANGE, other, from) == 0, "an unanswered choice changed state",
                from);
            Expect(!(reader.State(other) & STATE_SYSTEM_CHECKED), "an unanswered choice is checked", from);
        }
        // The click moved the highlight to the answer, and the focus with it, the view having the
        // keyboard. Where the focus stands once the game has settled (the answer, the button, or the
        // view where the pointer's own place drops the highlight), the last focus heard says so.
        Expect(Heard(EVENT_OBJECT_FOCUS, answer, from) >= 1, "the focus did not follow the pressed choice",
            from);
        VARIANT focus;
        VariantInit(&focus);
        Expect(view->get_accFocus(&focus) == S_OK && focus.vt == VT_I4,
            "the view with the keyboard gave no focus", from);
        Expect(LastFocus(from) == focus.lVal, "the last focus heard is not the focused object", from);
        Expect((reader.State(focus.lVal) & STATE_SYSTEM_FOCUSED) != 0, "the focused object is not marked so",
            from);

        from = g_heard.size();
        if (reader.Press(kQuestionButton) != S_OK)
            Fail("question %d: the button refused its action", question + 1);
        if (question < 2) {
            Expect(WaitFor([&] { return reader.Name(CHILDID_SELF) == totals[question + 1]; }),
                "the next question did not come", from);
            Pump(400);
            Expect(Heard(EVENT_OBJECT_NAMECHANGE, kProgress, from) == 1,
                "the progress's new name was not heard once", from);
            Expect(Heard(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF, from) == 1,
                "the view's new name was not heard once", from);
            Expect(Heard(EVENT_OBJECT_HIDE, kQuestionButton, from) == 1,
                "the button's hiding was not heard once", from);
            // The old answer's slot is unchecked on the next question, or gone with the items it lost.
            const std::vector<CItem> next = reader.Items();
            if (const CItem* kept = reader.Find(next, answer)) {
                Expect(!(kept->state & STATE_SYSTEM_CHECKED), "the old answer's slot stays checked", from);
                Expect(Heard(EVENT_OBJECT_STATECHANGE, answer, from) == 1,
                    "the old answer's unchecking was not heard once", from);
            }
            Expect(Heard(EVENT_OBJECT_REORDER, CHILDID_SELF, from) == (next.size() != items.size() ? 1u : 0u),
                "a change in the number of items was not heard as one reorder", from);
        }
    }

    // The end: back to the title, whose items replace the question's.
    size_t from = g_heard.size();
    Expect(WaitFor([&] { return reader.Name(CHILDID_SELF) == L"カナリエ"; }, 30000),
        "the title did not come back", 0);
    Pump(400);
    // On the way the view may show the reports being made, with no items: each new set of items is
    // one reorder, told with the view's new name.
    const size_t reorders = Heard(EVENT_OBJECT_REORDER, CHILDID_SELF, from);
    Expect(reorders >= 1 && reorders == Heard(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF, from),
        "the new items were not heard as one reorder per screen", from);
    CheckTitle(reader);

    // A simple element answers for itself; an item that is not on the screen does not exist.
    BSTR name = nullptr;
    if (view->get_accName(Child(kFirstChoice), &name) != E_INVALIDARG)
        Fail("an item off the screen still has a name");

    // The window goes while the reader still holds its object: the object answers, with an error.
    PostMessageW(frame, WM_CLOSE, 0, 0);
    if (!WaitFor([&] { return !IsWindow(g_hView); }))
        Fail("the game did not close");
    const HRESULT gone = view->get_accName(Child(CHILDID_SELF), &name);
    if (SUCCEEDED(gone))
        Fail("the object of a closed window still answers");
    view->Release();
    std::printf(
        "reader: a whole test played through the objects' actions, %zu events heard\n", g_heard.size());
    CoUninitialize();
    return 0;
}
