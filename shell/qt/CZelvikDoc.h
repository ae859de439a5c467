#pragma once

#include "quiz/CQuestionView.h"

#include <QPointer>
#include <QWidget>

// The document: it holds the one test object for the whole run and carries out the menu commands
// on it. It has no content of its own to load or save.
class CZelvikDoc {
public:
    CZelvikDoc() = default;
    virtual ~CZelvikDoc() = default;
    CZelvikDoc(const CZelvikDoc&) = delete;
    CZelvikDoc& operator=(const CZelvikDoc&) = delete;

    // The window that owns the document's dialogs.
    void SetDialogOwner(QWidget* owner) { m_pDialogOwner = owner; }

    void OnReturnToTitle();
    void OnRestartOtherQuestions();
    void OnRestartSameQuestions();
    void OnBackOneQuestion();
    void OnEditOptions();

    CQuestionView m_questionView;

private:
    QPointer<QWidget> m_pDialogOwner;
};
