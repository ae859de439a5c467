#pragma once

#include "tools/check/QuestionCheck.h"

#include <string>
#include <string_view>
#include <vector>

// The house style of the question files, as far as a program can check it. The texts here are UTF-8;
// the files are decoded from Shift-JIS with the game's own converter.

// One word of the orthography table. When a row has as many preferred forms as excluded ones, they
// pair up in order (気を使 -> 気をつか, 気遣 -> 気づかい); otherwise each excluded form is answered
// by all preferred forms, which the meaning decides between (十分 -> じゅうぶん or 10分).
struct COrthographyEntry {
    std::vector<std::string> preferred; // the forms to write
    std::vector<std::string> excluded; // forms never written
    std::vector<std::string> exceptions; // longer words in which an excluded form is right (一番星)
    std::string note;
};
using COrthographyTable = std::vector<COrthographyEntry>;

// Reads the table's text: one word a line in four columns separated by tabs (preferred forms,
// excluded forms, exceptions, note), the forms of a column separated by commas. The last two
// columns may be left out. Blank lines and lines starting with '#' are skipped. A malformed line is
// left out and described in `errors`, with its line number.
COrthographyTable ParseOrthographyTable(std::string_view text, std::vector<std::string>* errors = nullptr);

// The text of docs/orthography.tsv, built into the checker, and the table it holds.
std::string_view HouseOrthographyTableText();
const COrthographyTable& HouseOrthographyTable();

// The table as the writing guide shows it: a Markdown table, header included, one row a word.
std::string RenderOrthographyTable(const COrthographyTable& table);

// A choice of fewer characters than this (after its closing marks are taken off) is a restatement
// only when a result starts with it as a word (腰を…, not 朝型…): a word that short may well belong
// in the result.
constexpr int kMinRestatedChoiceLength = 3;

// Sentences shorter than this, in characters without their closing marks, may stand in more than
// one file: short stock sentences ("あなたはどうですか。") are not worth a finding.
constexpr int kMinRepeatedSentenceLength = 12;

// At most this many lead texts of the pool may end by saying what the answer shows
// (「〜には、〜が映ります」「〜で、〜がわかります」): beyond it the leads read as one formula.
constexpr int kMaxFormulaLeads = 10;

// At most this many diagnosis headings of the pool end in 「〜方」 (の付き合い方, のつかみ方), about one in
// four, and at most kMaxCopingWithHeadings in 「〜との付き合い方」.
constexpr int kMaxHowToHeadings = 38;
constexpr int kMaxCopingWithHeadings = 3;

// Two diagnosis headings share a key phrase when, once their 「〜の〜方」 ending is taken off, they
// have a run in common that starts and ends with a kanji or katakana, is this long or longer and
// holds at least kMinHeadingKeyContent kanji or katakana: 「チャンス」「心の奥」「表れる性格」. A
// two-kanji word alone (人生, 友情) names a theme several files may share.
constexpr int kMinHeadingKeyLength = 3;
constexpr int kMinHeadingKeyContent = 2;

// Results of two files share a key phrase when they hold the same run of this many characters or
// more within one clause (between marks) ...
constexpr int kMinSharedPhraseLength = 8;
// ... whose core, the run without the kana and marks at its ends, is this long or longer and holds
// at least kMinSharedPhraseContent kanji or katakana outside the pool's everyday words (人, 心,
// 気持ち, 思う, 大切, 大事, 相手, 自分): 「同じところで二度」 counts, while endings
// (「してみてください」) and stock phrases (「あなたの好奇心は」「大切にする人です」) do not.
constexpr int kMinSharedPhraseCore = 5;
constexpr int kMinSharedPhraseContent = 3;

// Checks the files, in the order given, and returns the findings file by file, by line:
// - a form the table excludes, in any section;
// - two forms of one word of the table in one file;
// - a result that restates its own choice word for word;
// - a sentence of a lead text or a result that stands, the same, in an earlier place of the files;
// - a result that shares a key phrase with a result of an earlier file;
// - a diagnosis heading that shares its key phrase with the diagnosis heading of an earlier file;
// - every lead text that ends by saying what the answer shows, when more than kMaxFormulaLeads do;
// - every diagnosis heading ending in 「〜方」 or in 「〜との付き合い方」, when more than their caps do.
// A missing or unreadable file is a finding of its own.
std::vector<CFinding> CheckStyle(const std::vector<std::string>& paths, const COrthographyTable& table);

// Files 1 to 155 of a question folder, against the house table.
std::vector<CFinding> CheckStyleFolder(const std::string& folder);
