#pragma once

#include "platform/Sjis.h"

// One question of the pool and the player's answer to it. The records are reused from test to
// test, so slots a file does not fill keep their earlier texts.
class CQuestion {
public:
    static constexpr int kMaxChoices = 7;

    virtual ~CQuestion() = default;

    // Reads a question file. A file error is shown with ReportFileError and ends the read; the
    // fields read until then keep their new values. Leaves m_nAnswer alone.
    void Load(const CString& strFileName);
    void Copy(const CQuestion& src);

    int m_nLastChoice = 0;
    CString m_strTitle;
    CString m_strQuestion;
    CString m_strChoice[kMaxChoices];
    CString m_strResultTitle;
    CString m_strResultIntro;
    CString m_strResult[kMaxChoices];
    int m_nAnswer = -1;
};
