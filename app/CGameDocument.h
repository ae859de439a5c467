#pragma once

#include "app/OptionsExchange.h"
#include "quiz/CQuestionView.h"

#include <functional>

// The menu commands that act on the test or its options.
enum class ECommand {
    ReturnToTitle,
    BackOneQuestion,
    RestartSameQuestions,
    RestartOtherQuestions,
    EditOptions,
};

// What every edition's document does: it holds the one test object for the whole run and carries out
// the menu commands on it, by the rules that say when each is on offer. It has no content of its own
// to load or save; each shell's document adds only its toolkit's options dialog.
class CGameDocument {
public:
    CGameDocument() = default;
    virtual ~CGameDocument() = default;
    CGameDocument(const CGameDocument&) = delete;
    CGameDocument& operator=(const CGameDocument&) = delete;

    void OnReturnToTitle();
    void OnRestartOtherQuestions();
    void OnRestartSameQuestions();
    void OnBackOneQuestion();

    // A key for the test object. Tab moves to the question's button once it takes a press, as Down
    // past the last choice does, so that a player who hears of the button reaches it at once; every
    // other key, and Tab anywhere else, goes to the test unchanged.
    void OnKeyDown(unsigned vk);

    // The commands about a test are offered during a test; the options only on the title, since a
    // new count would not fit the test under way.
    bool IsEnabled(ECommand command) const;

    // Runs `dialog` on the options in force. What it confirms is stored and written, even when
    // nothing changed: confirming is what saves the options.
    void EditOptions(const std::function<bool(COptionValues&)>& dialog);

    CQuestionView m_questionView;
};
