#pragma once

#include "platform/win32/Windows.h"
#include "quiz/CQuestionView.h"

// The document: it holds the one test object for the whole run and carries out the menu commands
// on it. It has no content of its own to load or save.
class CZelvikDoc {
public:
    CZelvikDoc() = default;
    virtual ~CZelvikDoc() = default;
    CZelvikDoc(const CZelvikDoc&) = delete;
    CZelvikDoc& operator=(const CZelvikDoc&) = delete;

    void OnReturnToTitle();
    void OnRestartOtherQuestions();
    void OnRestartSameQuestions();
    void OnBackOneQuestion();
    // The options dialog, owned by `owner`; confirmed values are stored and written.
    void OnEditOptions(HWND owner);

    CQuestionView m_questionView;
};
