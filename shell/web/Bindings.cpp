#include "platform/DataFolders.h"
#include "platform/Services.h"
#include "shell/web/CPageMessageService.h"
#include "shell/web/CWebGame.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <memory>
#include <string>
#include <utility>

// The one small interface the page calls the module through.
namespace {

CPageMessageService s_messages;

// The page makes the game once its player's folder is mounted: the folders are chosen, and the
// services installed, before the test object reads its options and pictures.
std::unique_ptr<CWebGame> MakeGame()
{
    CServices services;
    services.pMessages = &s_messages;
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

// Runs a command of the menu when it is on offer. The options dialog comes with the page's dialogs.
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

emscripten::val Frame(const CWebGame& game)
{
    const size_t bytes = static_cast<size_t>(game.FrameWidth()) * static_cast<size_t>(game.FrameHeight()) * 4;
    return emscripten::val(emscripten::typed_memory_view(bytes, game.FrameRgba()));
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
        .function("run", &Run);
}
