#include "platform/DataFolders.h"
#include "platform/Services.h"
#include "shell/web/CPageMessageService.h"
#include "shell/web/CWebGame.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <memory>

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
        .function("returnToTitle", optional_override([](CWebGame& g) { g.View().ResetToTitle(); }))
        .function("backOneQuestion", optional_override([](CWebGame& g) { g.View().BackOneQuestion(); }))
        .function(
            "restartSameQuestions", optional_override([](CWebGame& g) { g.View().RestartSameQuestions(); }))
        .function("restartOtherQuestions",
            optional_override([](CWebGame& g) { g.View().RestartOtherQuestions(); }));
}
