#pragma once

// A finished test of several printed pages, shared by both editions' print probes: mixed answers,
// some diagnoses with a lead text, results of three lengths.

#include "content/CQuestion.h"
#include "platform/Sjis.h"

#include <string>
#include <vector>

namespace print_test {

constexpr int kQuestions = 9;

inline std::vector<CQuestion> FinishedTest()
{
    std::vector<CQuestion> questions(kQuestions);
    for (int i = 0; i < kQuestions; ++i) {
        CQuestion& q = questions[size_t(i)];
        q.m_strTitle = ToSjis("印刷の確認 ") + std::to_string(i + 1);
        q.m_strChoice[0] = ToSjis("はい、そう思います");
        q.m_strChoice[1] = ToSjis("いいえ、ちがいます");
        q.m_nLastChoice = 1;
        q.m_nAnswer = i % 2;
        q.m_strResultTitle = ToSjis("診断の見出し");
        if (i % 3 != 2)
            q.m_strResultIntro = ToSjis("前書きの文章です。");
        CString result;
        for (int k = 0; k < 12 + 10 * (i % 3); ++k)
            result += ToSjis("あなたはとても落ち着いた人です。");
        q.m_strResult[q.m_nAnswer] = result;
    }
    return questions;
}

} // namespace print_test
