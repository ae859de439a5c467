#include "app/OptionsExchange.h"
#include "app/SupportSite.h"
#include "canvas/Resources.h"
#include "content/Globals.h"
#include "content/OptionFile.h"
#include "platform/DataFolders.h"
#include "platform/Services.h"
#include "platform/Sjis.h"
#include "shell/web/CPageAccessibility.h"
#include "shell/web/CPageLauncher.h"
#include "shell/web/CPageMessageService.h"
#include "shell/web/CPagePrinter.h"
#include "shell/web/CWebGame.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <memory>
#include <span>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

// The one small interface the page calls the module through.
namespace {

CPageMessageService s_messages;
CPageLauncher s_launcher;
CPagePrinterService s_printer;

// The page makes the game once its player's folder is mounted: the folders are chosen, and the
// services installed, before the test object reads its options and pictures.
std::unique_ptr<CWebGame> MakeGame()
{
    // The runtime starts with a umask of 0777, under which every file the game creates would have no
    // permissions at all: the option file could not be read back after a reload.
    ::umask(022);
    CServices services;
    services.pMessages = &s_messages;
    services.pLauncher = &s_launcher;
    services.pPrinter = &s_printer;
    SetServices(services);
    SetDataFolders(FindDataFolders());
    return std::make_unique<CWebGame>();
}

// The menu's commands by the names the page gives them.
bool ParseCommand(const std::string& name, ECommand* command)
{
    static const std::pair<const char*, ECommand> kCommands[] = {
        { "returnToTitle", ECommand::ReturnToTitle },
        { "backOneQuestion", ECommand::BackOneQuestion },
        { "restartSameQuestions", ECommand::RestartSameQuestions },
        { "restartOtherQuestions", ECommand::RestartOtherQuestions },
        { "editOptions", ECommand::EditOptions },
    };
    for (const auto& [commandName, value] : kCommands) {
        if (name == commandName) {
            *command = value;
            return true;
        }
    }
    return false;
}

bool IsEnabled(CWebGame& game, const std::string& name)
{
    ECommand command {};
    return ParseCommand(name, &command) && game.Document().IsEnabled(command);
}

// Runs a command of the menu when it is on offer. The options dialog is the page's (below).
void Run(CWebGame& game, const std::string& name)
{
    ECommand command {};
    if (!ParseCommand(name, &command) || !game.Document().IsEnabled(command))
        return;
    CGameDocument& document = game.Document();
    switch (command) {
    case ECommand::ReturnToTitle:
        document.OnReturnToTitle();
        break;
    case ECommand::BackOneQuestion:
        document.OnBackOneQuestion();
        break;
    case ECommand::RestartSameQuestions:
        document.OnRestartSameQuestions();
        break;
    case ECommand::RestartOtherQuestions:
        document.OnRestartOtherQuestions();
        break;
    case ECommand::EditOptions:
        break;
    }
}

// The options in force as the dialog shows them: a flag outside 0 to 2 shows unchecked.
emscripten::val OptionValues(CWebGame& game)
{
    COptionValues shown;
    game.Document().EditOptions([&](COptionValues& values) {
        shown = values;
        return false;
    });
    emscripten::val out = emscripten::val::object();
    out.set("count", shown.nCount);
    out.set("notepad", FlagShowsChecked(shown.bNotepad));
    out.set("browser", FlagShowsChecked(shown.bBrowser));
    out.set("printer", FlagShowsChecked(shown.bPrinter));
    return out;
}

// OK of the options dialog: the count field is read and checked as on the desktop (a refusal is
// told in a message box and nothing is stored), then the boxes; what is confirmed is stored and the
// option file written. Returns whether the dialog may close.
bool ConfirmOptions(
    CWebGame& game, const std::string& countFieldUtf8, bool notepad, bool browser, bool printer)
{
    if (!game.Document().IsEnabled(ECommand::EditOptions) || !CanConfirmOptions(notepad, browser, printer))
        return false;
    bool confirmed = false;
    game.Document().EditOptions([&](COptionValues& values) {
        if (!ExchangeCountField(ToSjis(countFieldUtf8), values.nCount))
            return false;
        values.bBrowser = FlagFromChecked(browser);
        values.bNotepad = FlagFromChecked(notepad);
        values.bPrinter = FlagFromChecked(printer);
        confirmed = true;
        return true;
    });
    return confirmed;
}

bool CanConfirm(bool notepad, bool browser, bool printer)
{
    return CanConfirmOptions(notepad, browser, printer);
}

int SpinStep(const std::string& countFieldUtf8, int delta)
{
    return SpinStepFrom(ToSjis(countFieldUtf8), delta, kMinQuestionCount, kMaxQuestionCount);
}

void OpenSite()
{
    OpenSupportSite(g_strSupportSite);
}

std::string SupportSite()
{
    return ToUtf8(g_strSupportSite);
}

// The game's icon as the desktop's resource holds it, a BMP file.
emscripten::val AppIcon()
{
    const std::span<const unsigned char> bytes = FindResource(IDR_MAINFRAME);
    return emscripten::val(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

emscripten::val Frame(const CWebGame& game)
{
    const size_t bytes = static_cast<size_t>(game.FrameWidth()) * static_cast<size_t>(game.FrameHeight()) * 4;
    return emscripten::val(emscripten::typed_memory_view(bytes, game.FrameRgba()));
}

const char* EventName(EAccessEvent type)
{
    switch (type) {
    case EAccessEvent::ItemCreated:
        return "created";
    case EAccessEvent::ItemDestroyed:
        return "destroyed";
    case EAccessEvent::ItemNameChanged:
        return "name";
    case EAccessEvent::ItemShown:
        return "shown";
    case EAccessEvent::ItemHidden:
        return "hidden";
    case EAccessEvent::ItemEnabledChanged:
        return "enabled";
    case EAccessEvent::ItemCheckedChanged:
        return "checked";
    case EAccessEvent::ViewNameChanged:
        return "viewName";
    case EAccessEvent::ViewDescriptionChanged:
        return "viewDescription";
    case EAccessEvent::Focus:
        return "focus";
    case EAccessEvent::Announce:
        return "announce";
    }
    return "";
}

const char* ScreenName(EScreen screen)
{
    switch (screen) {
    case EScreen::None:
        return "none";
    case EScreen::Title:
        return "title";
    case EScreen::Question:
        return "question";
    }
    return "";
}

emscripten::val Rect(const RECT& rc)
{
    emscripten::val out = emscripten::val::object();
    out.set("left", rc.left);
    out.set("top", rc.top);
    out.set("right", rc.right);
    out.set("bottom", rc.bottom);
    return out;
}

// The published screen for the page's copy: its texts in UTF-8, each item by its slot.
emscripten::val ScreenValue(const CAccessibleScreen& screen)
{
    using emscripten::val;
    val out = val::object();
    out.set("screen", ScreenName(screen.screen));
    out.set("name", ToUtf8(screen.strName));
    out.set("description", ToUtf8(screen.strDescription));
    val items = val::array();
    for (const CCanvasItem& item : screen.items) {
        val one = val::object();
        one.set("slot", item.nSlot);
        one.set("choice", item.nChoice);
        one.set("name", ToUtf8(item.strName));
        one.set("description", ToUtf8(item.strDescription));
        one.set("rect", Rect(item.rc));
        one.set("checked", item.bChecked);
        one.set("focused", item.bFocused);
        one.set("enabled", item.bEnabled);
        one.set("shown", item.bShown);
        one.set("pressable", item.IsPressable());
        items.call<void>("push", one);
    }
    out.set("items", items);
    return out;
}

// The events of one update and the screen after them; null when nothing changed.
emscripten::val AccessUpdate(CPageAccessibility& access, bool focused)
{
    using emscripten::val;
    const std::vector<CAccessEvent> events = access.Update(focused);
    if (events.empty())
        return val::null();
    val list = val::array();
    for (const CAccessEvent& event : events) {
        val one = val::object();
        one.set("type", EventName(event.type));
        one.set("slot", event.nSlot);
        one.set("text", ToUtf8(event.strText));
        list.call<void>("push", one);
    }
    val out = val::object();
    out.set("events", list);
    out.set("screen", ScreenValue(access.Screen()));
    return out;
}

emscripten::val AccessScreen(const CPageAccessibility& access)
{
    return ScreenValue(access.Screen());
}

} // namespace

EMSCRIPTEN_BINDINGS(zelvik)
{
    using namespace emscripten;
    class_<CWebGame>("Game")
        .constructor(&MakeGame)
        .function("redrawPass", &CWebGame::RedrawPass)
        .function("frameWidth", &CWebGame::FrameWidth)
        .function("frameHeight", &CWebGame::FrameHeight)
        .function("frame", &Frame)
        .function("mouseMove", &CWebGame::MouseMove)
        .function("lButtonDown", &CWebGame::LButtonDown)
        .function("lButtonUp", &CWebGame::LButtonUp)
        .function("keyDown", &CWebGame::KeyDown)
        .function("state", &CWebGame::State)
        .function("clearAndCopyPicture", &CWebGame::ClearAndCopyPicture)
        .function("isEnabled", &IsEnabled)
        .function("run", &Run)
        .function("optionValues", &OptionValues)
        .function("confirmOptions", &ConfirmOptions);
    function("canConfirmOptions", &CanConfirm);
    function("spinStep", &SpinStep);
    function("openSupportSite", &OpenSite);
    function("supportSite", &SupportSite);
    function("appIcon", &AppIcon);
    class_<CPageAccessibility>("Accessibility")
        .constructor<CWebGame&>()
        .function("update", &AccessUpdate)
        .function("screen", &AccessScreen)
        .function("press", &CPageAccessibility::Press);
}
