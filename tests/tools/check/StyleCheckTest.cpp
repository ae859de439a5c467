#include "tools/check/StyleCheck.h"

#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using testing_support::CTempFolder;
using testing_support::WriteBytes;

namespace {

// A question file by its sections, in UTF-8, to be written as the game's files are (Shift-JIS,
// CR LF). With the defaults, the choices start on line 5.
struct QuestionText {
    // Choices and results come first, so the brace form { choices, results } used by most cases
    // fills just these two, and the other sections keep their defaults.
    std::vector<std::string> choices;
    std::vector<std::string> results;
    // An empty intro still produces its separator line in Bytes, so the results start at the same
    // line whether or not a lead text is present.
    std::vector<std::string> intro = {};
    std::vector<std::string> heading = { "見出し" };
    std::vector<std::string> question = { "問題文です。" };
    std::vector<std::string> diagnosis = { "診断" };
};

// Joins the sections in file order (heading, question, choices, diagnosis, intro, results), with a
// lone backslash line between each pair and none after the results. With the defaults and one
// choice, the lines are: heading 1, separator 2, question 3, separator 4, choice 5, separator 6,
// diagnosis 7, separator 8, separator 9 (empty intro), result 10. Every extra choice moves the
// diagnosis, the intro and the results down by one line.
std::string Bytes(const QuestionText& q)
{
    std::string bytes;
    auto add = [&](const std::vector<std::string>& lines) {
        // Each line is converted to Shift-JIS and ends in CR LF, so line numbers in the findings
        // count these lines.
        for (const std::string& line : lines)
            bytes += ToSjis(line) + "\r\n";
    };
    add(q.heading);
    // The C++ literal is one backslash followed by CR LF: the section separator.
    bytes += "\\\r\n";
    add(q.question);
    bytes += "\\\r\n";
    add(q.choices);
    bytes += "\\\r\n";
    add(q.diagnosis);
    bytes += "\\\r\n";
    add(q.intro);
    bytes += "\\\r\n";
    add(q.results);
    return bytes;
}

// Tab-separated columns: preferred forms (comma-separated alternatives), excluded forms,
// exceptions, and a note. The first row leaves the exceptions column empty and has a note. The
// third row pairs two preferred forms with two excluded forms by position, which the "paired
// forms" case relies on.
const char* const kTable = "じゅうぶん,10分\t十分\t\t足りる意味は「じゅうぶん」\n"
                           "いちばん\t一番\t一番星\n"
                           "気をつか,気づかい\t気を使,気遣\n";

// Writes the files as 1.txt, 2.txt, ... and checks them with kTable; the findings come back as
// "1.txt:12: message", without the folder.
std::vector<std::string> Check(const std::vector<QuestionText>& files)
{
    CTempFolder folder;
    std::vector<std::string> paths;
    for (size_t i = 0; i < files.size(); ++i) {
        // Files are named 1.txt, 2.txt, ... in vector order, and the expectations below depend on
        // that order, for example "reported at the later one".
        paths.push_back(folder / (std::to_string(i + 1) + ".txt"));
        WriteBytes(paths.back(), Bytes(files[i]));
    }
    std::vector<std::string> found;
    for (const CFinding& finding : CheckStyle(paths, ParseOrthographyTable(kTable))) {
        std::string text = FormatFinding(finding);
        const std::string prefix = folder.Path() + "/";
        // Every occurrence is removed, not just the first, because one finding can name a second
        // file, as in "2.txt:10: ... 1.txt:10".
        for (size_t at; (at = text.find(prefix)) != std::string::npos;)
            text.erase(at, prefix.size());
        found.push_back(text);
    }
    return found;
}

// One scenario: a description used as the trace label, the files to write, and the exact findings
// in order. An empty findings list means the files must pass.
struct Case {
    const char* what;
    std::vector<QuestionText> files;
    std::vector<std::string> findings;
};

void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vectors are compared whole, so a missing, extra or reordered finding fails the case.
        EXPECT_EQ(Check(c.files), c.findings);
    }
}

TEST(StyleCheck, Orthography)
{
    RunCases({
        { "the preferred forms alone pass, both of a pair chosen by meaning",
            { { { "じゅうぶん休む", "10分だけ待つ" }, { "いちばん星を見ます。", "気づかいの人です。" } } },
            {} },
        { "an excluded form in a result, with every preferred form and the note",
            { { { "A", "B" }, { "それで十分です。", "b" } } },
            { "1.txt:11: 「十分」は使わない表記です: 「じゅうぶん」か「10分」と書きます "
              "(足りる意味は「じゅうぶん」)" } },
        { "paired forms: each excluded form is answered by its own preferred form",
            { { { "気遣いの人", "B" }, { "気を使う人です。", "b" } } },
            { "1.txt:5: 「気遣」は使わない表記です: 「気づかい」と書きます",
                "1.txt:11: 「気を使」は使わない表記です: 「気をつか」と書きます",
                "1.txt:11: 同じ言葉を違う形で書いています: 「気遣」(5 行目)、「気を使」(11 行目)" } },
        { "headings, question texts and lead texts are checked too",
            { { .choices = { "A" },
                .results = { "a" },
                .intro = { "一番の願いです。" },
                .heading = { "一番", "乗り" },
                .question = { "十分に考えてください。" } } },
            { "1.txt:1: 「一番」は使わない表記です: 「いちばん」と書きます",
                "1.txt:4: 「十分」は使わない表記です: 「じゅうぶん」か「10分」と書きます "
                "(足りる意味は「じゅうぶん」)",
                "1.txt:10: 「一番」は使わない表記です: 「いちばん」と書きます" } },
        { "an exception is a word of its own; the same form outside it is still found",
            { { { "一番星の夜", "B" }, { "一番星と一番乗り。", "b" } } },
            { "1.txt:11: 「一番」は使わない表記です: 「いちばん」と書きます" } },
        { "two forms of one word in a file: reported where the second one first stands",
            { { { "一番好きな人", "いちばん" }, { "a", "b" } } },
            { "1.txt:5: 「一番」は使わない表記です: 「いちばん」と書きます",
                "1.txt:6: 同じ言葉を違う形で書いています: 「一番」(5 行目)、「いちばん」(6 行目)" } },
        { "forms in two different files do not mix",
            { { { "一番", "B" }, { "a", "b" } }, { { "いちばん", "B" }, { "a", "b" } } },
            { "1.txt:5: 「一番」は使わない表記です: 「いちばん」と書きます" } },
        { "lines the game never reads (results beyond the choices) are not checked",
            { { { "A" }, { "a", "十分です。" } } }, {} },
    });
}

TEST(StyleCheck, Restatement)
{
    // In the short-word case, file 1's results use the choice words only in the middle or inside a
    // longer word, so only file 2 is reported, where each result starts with its choice. The
    // clipped case repeats only part of a choice, or repeats a whole choice in the other choice's
    // result, and passes.
    RunCases({
        { "the whole choice in its result",
            { { { "窓際の席", "B" }, { "窓際の席を選んだあなたは光が好き。", "b" } } },
            { "1.txt:11: 結果が選択肢 (5 行目) をそのまま繰り返しています: 窓際の席" } },
        { "the choice without its closing mark",
            { { { "ぐっすり眠る。", "B" }, { "ぐっすり眠るのがいちばんです。", "b" } } },
            { "1.txt:11: 結果が選択肢 (5 行目) をそのまま繰り返しています: ぐっすり眠る。" } },
        { "a quoted choice, with or without its quotes",
            { { { "「勇気」", "「自信」", "「ひらめき」" },
                { "「勇気」を買ったあなたは。", "自信がほしい人です。", "ひらめきを待っています。" } } },
            { "1.txt:12: 結果が選択肢 (5 行目) をそのまま繰り返しています: 「勇気」",
                "1.txt:13: 結果が選択肢 (6 行目) をそのまま繰り返しています: 「自信」",
                "1.txt:14: 結果が選択肢 (7 行目) をそのまま繰り返しています: 「ひらめき」" } },
        { "a short word counts only when the result starts with it as a word",
            { { { "背中", "朝", "「勇気」" },
                  { "自分の背中は見えません。", "朝型の人です。", "踏み出す勇気はもうあります。" } },
                { { "背中", "頭" }, { "背中を選んだあなたは疲れています。", "頭、使いすぎです。" } } },
            { "2.txt:11: 結果が選択肢 (5 行目) をそのまま繰り返しています: 背中",
                "2.txt:12: 結果が選択肢 (6 行目) をそのまま繰り返しています: 頭" } },
        { "a clipped choice, or the choice in another result, is no restatement",
            { { { "窓際の日当たりのいい席", "入り口の席" },
                { "窓際を選んだ人です。", "窓際の日当たりのいい席が好き。" } } },
            {} },
    });
}

TEST(StyleCheck, RepeatedSentence)
{
    // Twelve characters without the closing mark is the shortest sentence that counts.
    const std::string twelve = "あいうえおかきくけこさし。";
    const std::string eleven = "あいうえおかきくけこさ。";
    RunCases({
        { "the same sentence in results of two files",
            { { { "A" }, { "はじめの文です。人の話を最後まで聞ける人です。" } },
                { { "B" }, { "人の話を最後まで聞ける人です。そのうえで答えます。" } } },
            { "2.txt:10: 同じ文が 1.txt:10 にもあります: 人の話を最後まで聞ける人です。" } },
        { "twelve characters count, eleven do not",
            { { { "A", "B" }, { twelve, eleven } }, { { "A", "B" }, { twelve, eleven } } },
            { "2.txt:11: 同じ文が 1.txt:11 にもあります: " + twelve } },
        { "within one file, and from a lead text to a result; closing quotes stay with their sentence",
            { { .choices = { "A", "B" },
                .results = { "「今日もよくがんばりました。」と言える人です。", "a" },
                .intro = { "「今日もよくがんばりました。」と言える人です。" } } },
            { "1.txt:12: 同じ文が 1.txt:10 にもあります: 「今日もよくがんばりました。」" } },
        { "a lead text sentence across two lines is one sentence, placed on the line it starts on",
            { { .choices = { "A" },
                  .results = { "a" },
                  .intro = { "遠い町の話です。あなたの選ぶ道は", "まだ誰も知りません。" } },
                { { "A" }, { "あなたの選ぶ道はまだ誰も知りません。" } } },
            { "2.txt:10: 同じ文が 1.txt:9 にもあります: あなたの選ぶ道はまだ誰も知りません。" } },
        { "question texts are not compared: their closing questions may repeat",
            { { .choices = { "A" },
                  .results = { "a" },
                  .question = { "雨の朝です。あなたならどうしますか？" } },
                { .choices = { "A" },
                    .results = { "b" },
                    .question = { "雪の朝です。あなたならどうしますか？" } } },
            {} },
        { "different sentences pass",
            { { { "A" }, { "静かな夜に本を読む人です。" } }, { { "A" }, { "静かな夜に歌を歌う人です。" } } },
            {} },
    });
}

// Results of two files that hold the same long phrase: a reader of the pool meets the reading twice.
TEST(StyleCheck, SharedPhrase)
{
    // In the seven/eight pair, the first files differ only by が versus は before the comma. The
    // shared run 一緒に旅する人 is seven characters, and 一緒に旅する人は is eight, which crosses the threshold.
    // The three-file case compares every later file with the first place where the phrase appears,
    // not with the previous file.
    RunCases({
        { "a phrase of eight characters in results of two files, reported at the later one",
            { { { "A" }, { "あなたは同じところで二度つまずきません。" } },
                { { "A", "B" }, { "b", "同じところで二度転ぶ人は、そういません。" } } },
            { "2.txt:12: 「同じところで二度」が 1.txt:10 の結果にもあります" } },
        { "seven characters are not enough",
            { { { "A" }, { "一緒に旅する人が、地図を持ちます。" } },
                { { "A" }, { "一緒に旅する人は、笑っています。" } } },
            {} },
        { "... eight are",
            { { { "A" }, { "一緒に旅する人は、地図を持ちます。" } },
                { { "A" }, { "一緒に旅する人は、笑っています。" } } },
            { "2.txt:10: 「一緒に旅する人は」が 1.txt:10 の結果にもあります" } },
        { "a phrase never runs across a mark",
            { { { "A" }, { "同じところで、二度つまずきません。" } },
                { { "A" }, { "同じところで二度転びません。" } } },
            {} },
        { "endings and short stock phrases are grammar, not a key phrase",
            { { { "A" }, { "あなたの好奇心は、ゆっくり休んでみてください。" } },
                { { "A" }, { "あなたの好奇心は、静かに休んでみてください。" } } },
            {} },
        { "a phrase of everyday words (人, 気持ち, 大切) is a way of speaking, not a reading",
            { { { "A" }, { "周りの人の気持ちを大切にする人です。" } },
                { { "A" }, { "身近な人の気持ちを大切にする人です。" } } },
            {} },
        { "... while three telling kanji besides them make it one; it is shown from its first kanji",
            { { { "A" }, { "周りの人の気持ちを長い物語にする人です。" } },
                { { "A" }, { "身近な人の気持ちを長い物語にする人です。" } } },
            { "2.txt:10: 「人の気持ちを長い物語にする人です」が 1.txt:10 の結果にもあります" } },
        { "within one file results may share a phrase",
            { { { "A", "B" }, { "同じところで二度つまずきません。", "同じところで二度転びません。" } } },
            {} },
        { "a phrase in three files is reported once per later file, against its first place",
            { { { "A" }, { "扉を開く鍵になります。" } }, { { "A" }, { "それが扉を開く鍵になります。" } },
                { { "A" }, { "あなたの声が扉を開く鍵になります。" } } },
            { "2.txt:10: 「扉を開く鍵になります」が 1.txt:10 の結果にもあります",
                "3.txt:10: 「扉を開く鍵になります」が 1.txt:10 の結果にもあります" } },
        { "a whole sentence both hold is reported once, as the same sentence",
            { { { "A" }, { "人の話を最後まで聞ける人です。" } },
                { { "A" }, { "人の話を最後まで聞ける人です。" } } },
            { "2.txt:10: 同じ文が 1.txt:10 にもあります: 人の話を最後まで聞ける人です。" } },
        { "lead texts and question texts are not compared this way",
            { { .choices = { "A" }, .results = { "a" }, .intro = { "同じところで二度と言います。" } },
                { .choices = { "A" }, .results = { "b" }, .question = { "同じところで二度来ましたか？" } } },
            {} },
    });
}

// Two diagnosis headings that promise the same reading.
TEST(StyleCheck, HeadingKeyPhrase)
{
    auto headings = [](std::vector<std::string> texts) {
        std::vector<QuestionText> files;
        for (std::string& text : texts)
            files.push_back({ .choices = { "A" }, .results = { "a" }, .diagnosis = { std::move(text) } });
        return files;
    };
    // In the case where three files share a key phrase, the third file is reported once for each
    // earlier file that shares it, so two headings yield three findings.
    RunCases({
        { "the same key word, after the 〜方 ending is taken off",
            headings({ "チャンスが来たときのあなた", "チャンスのつかみ方" }),
            { "2.txt:7: 診断の見出しが 1.txt:7 の「チャンスが来たときのあなた」と同じ言葉を使っています: "
              "「チャンス」" } },
        { "a key phrase with kana inside it",
            headings({ "暮らしのリズムに表れる性格", "夢の形", "持ち物に表れる性格" }),
            { "3.txt:7: 診断の見出しが 1.txt:7 の「暮らしのリズムに表れる性格」と同じ言葉を使っています: "
              "「表れる性格」" } },
        { "each earlier heading that shares it",
            headings(
                { "思いがけないお金の生かし方", "思いがけないお金との向き合い方", "思いがけないお金の行方" }),
            { "2.txt:7: 診断の見出しが 1.txt:7 の「思いがけないお金の生かし方」と同じ言葉を使っています: "
              "「思いがけないお金」",
                "3.txt:7: 診断の見出しが 1.txt:7 の「思いがけないお金の生かし方」と同じ言葉を使っています: "
                "「思いがけないお金」",
                "3.txt:7: 診断の見出しが 2.txt:7 "
                "の「思いがけないお金との向き合い方」と同じ言葉を使っています: 「思いがけないお金」" } },
        { "the shared 〜方 ending is the frame, not a key phrase",
            headings({ "お金との付き合い方", "決まりごととの付き合い方", "気持ちの切り替え方",
                "オンとオフの切り替え方" }),
            {} },
        { "a two-kanji theme word, or kana alone, may recur",
            headings(
                { "人生の楽しみ方", "人生で見つけたいもの", "いまのあなたのもの", "ときどきのあなたのもの" }),
            {} },
    });
}

// Lead texts that only announce what the answer shows: beyond the cap, every one is reported.
TEST(StyleCheck, LeadFormulaCap)
{
    // The formula leads after the first differ by a number, so no two are the same sentence and no
    // repeated-sentence finding gets mixed into the expectations. The first lead has a different
    // wording that still fits the formula.
    auto leads = [](int formula, std::vector<std::string> others) {
        std::vector<QuestionText> files;
        for (int i = 0; i < formula; ++i) {
            const std::string lead = i == 0 ? "手紙の結びには、本音が、ふとにじみます。"
                                            : "選ぶ品" + std::to_string(i) + "には、心の形が映ります。";
            files.push_back({ .choices = { "A" }, .results = { "a" }, .intro = { lead } });
        }
        for (std::string& lead : others)
            files.push_back({ .choices = { "A" }, .results = { "a" }, .intro = { std::move(lead) } });
        return files;
    };
    // Leads the cap must not count: with them added to eleven formula leads, the expected findings
    // are exactly the same as without them.
    const std::vector<std::string> others = {
        "影は、願いの向かう先を指しています。", // the symbol acts
        "夢に出てくる人は、願いの代わりに現れます。", // no subject names what shows
        "迷いがあるときほど、答えはすぐに出ます。", // the が belongs to another clause
        "雨の日の傘は、人の目に映る看板です。", // a showing word, but not at the end
    };
    const std::string cap = "(プールに 11 個あります。10 個までにしてください): ";
    std::vector<std::string> eleven = { "1.txt:9: 前置きが「〜には、〜が映ります」の型です " + cap
        + "手紙の結びには、本音が、ふとにじみます。" };
    for (int i = 1; i < 11; ++i) {
        eleven.push_back(std::to_string(i + 1) + ".txt:9: 前置きが「〜には、〜が映ります」の型です " + cap
            + "選ぶ品" + std::to_string(i) + "には、心の形が映ります。");
    }
    RunCases({
        { "ten leads of the formula pass, with other leads beside them", leads(10, others), {} },
        { "eleven are all reported", leads(11, {}), eleven },
        { "eleven with others beside them", leads(11, others), eleven },
    });
}

// Diagnosis headings of the 「〜方」 mould: beyond their caps, every one is reported.
TEST(StyleCheck, HeadingEndingCaps)
{
    // `howTo` headings in 〜方, of which `copingWith` in 〜との付き合い方, then one that is neither;
    // each has its own number as key, so that no two share a key phrase.
    auto headings = [](int howTo, int copingWith) {
        // Headings 1 to copingWith end in との付き合い方 and the rest end in の歩き方, so both kinds count
        // toward the 〜方 cap.
        std::vector<QuestionText> files;
        for (int i = 1; i <= howTo; ++i) {
            const std::string ending = i <= copingWith ? "との付き合い方" : "の歩き方";
            files.push_back(
                { .choices = { "A" }, .results = { "a" }, .diagnosis = { std::to_string(i) + ending } });
        }
        // Contains 方 but does not end in it, so it counts toward neither cap and checks that only
        // the ending is matched.
        files.push_back(
            { .choices = { "A" }, .results = { "a" }, .diagnosis = { "夜の過ごし方ではないもの" } });
        return files;
    };
    std::vector<std::string> beyondHowTo;
    // The expectations for headings(39, 3): all 39 headings are reported, and the first three keep
    // their との付き合い方 text.
    for (int i = 1; i <= 39; ++i) {
        beyondHowTo.push_back(std::to_string(i)
            + ".txt:7: 診断の見出しが「〜方」で終わっています (プールに 39 個あります。38 "
              "個までにしてください): "
            + std::to_string(i) + (i <= 3 ? "との付き合い方" : "の歩き方"));
    }
    std::vector<std::string> beyondCopingWith;
    // headings(5, 4) stays well under the 〜方 cap, so only the four との付き合い方 headings are reported.
    for (int i = 1; i <= 4; ++i) {
        beyondCopingWith.push_back(std::to_string(i)
            + ".txt:7: 診断の見出しが「〜との付き合い方」です (プールに 4 個あります。3 "
              "個までにしてください): "
            + std::to_string(i) + "との付き合い方");
    }
    RunCases({
        { "38 in 〜方, three of them 〜との付き合い方, pass", headings(38, 3), {} },
        { "39 in 〜方 are all reported", headings(39, 3), beyondHowTo },
        { "four 〜との付き合い方 are all reported", headings(5, 4), beyondCopingWith },
    });
}

TEST(StyleCheck, MissingFileIsAFinding)
{
    // The file is never written, so the only finding is one about the absent path. Its text has
    // the path and no line number.
    CTempFolder folder;
    const std::vector<CFinding> findings = CheckStyle({ folder / "none.txt" }, ParseOrthographyTable(kTable));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(FormatFinding(findings[0]), folder / "none.txt: ファイルがありません");
}

TEST(OrthographyTable, MalformedRowsAreLeftOutWithTheirLine)
{
    std::vector<std::string> errors;
    // Error line numbers count the comment line and the blank line too, and CR LF endings are
    // accepted. Only the third and last rows survive, which is why the table has two entries.
    const COrthographyTable table = ParseOrthographyTable("# comment\r\n"
                                                          "\n"
                                                          "いちばん\t一番\t一番星\t注の文\r\n"
                                                          "ひとつだけの列\n"
                                                          "同じ\t同じ\n"
                                                          "ふたり\t二人\t三人\n"
                                                          "a\tb\tc\td\te\n"
                                                          "a\t|b\n"
                                                          "\t一つ\n"
                                                          "ひと言 , ひとこと\t一言\n",
        &errors);
    EXPECT_EQ(errors,
        (std::vector<std::string> { "表記表 4 行目: 列はタブで区切って 2 から 4 個です (1 個あります)",
            "表記表 5 行目: 「同じ」が使う形と使わない形の両方にあります",
            "表記表 6 行目: 例外「三人」に使わない形が入っていません",
            "表記表 7 行目: 列はタブで区切って 2 から 4 個です (5 個あります)",
            "表記表 8 行目: | は表の区切りと紛れるので使えません",
            "表記表 9 行目: 使う形と使わない形が要ります" }));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].preferred, std::vector<std::string> { "いちばん" });
    EXPECT_EQ(table[0].exceptions, std::vector<std::string> { "一番星" });
    EXPECT_EQ(table[0].note, "注の文");
    // Spaces around the comma between preferred forms are trimmed.
    EXPECT_EQ(table[1].preferred, (std::vector<std::string> { "ひと言", "ひとこと" }));
    EXPECT_EQ(table[1].excluded, std::vector<std::string> { "一言" });
}

// The house table must read without errors, and no form it asks for may be one it rules out: a
// file written by the table must pass the table.
TEST(OrthographyTable, HouseTableIsSoundAndAgreesWithItself)
{
    std::vector<std::string> errors;
    const COrthographyTable table = ParseOrthographyTable(HouseOrthographyTableText(), &errors);
    EXPECT_EQ(errors, std::vector<std::string> {});
    // Every non-empty line not starting with # must give exactly one entry, so the table size
    // equals this count only if no row is dropped. The parsed and the prebuilt house tables are
    // both held to that count.
    std::istringstream lines { std::string(HouseOrthographyTableText()) };
    size_t rows = 0;
    for (std::string line; std::getline(lines, line);)
        rows += !line.empty() && line[0] != '#';
    EXPECT_EQ(table.size(), rows);
    EXPECT_EQ(HouseOrthographyTable().size(), rows);

    // The heading gets every preferred form and exception of every entry, one per line, all in one
    // file. Any finding at all fails the test, including one for a preferred form that counts as
    // excluded, or for forms of one entry that are reported as mixed.
    QuestionText q { { "A" }, { "a" } };
    q.heading.clear();
    for (const COrthographyEntry& entry : table) {
        for (const std::vector<std::string>* forms : { &entry.preferred, &entry.exceptions })
            q.heading.insert(q.heading.end(), forms->begin(), forms->end());
    }
    CTempFolder folder;
    WriteBytes(folder / "q.txt", Bytes(q));
    for (const CFinding& finding : CheckStyle({ folder / "q.txt" }, table))
        ADD_FAILURE() << FormatFinding(finding);
}

// The writing guide shows the table the checker uses; they must not drift apart.
TEST(OrthographyTable, WritingGuideShowsTheHouseTable)
{
    // ZELVIK_SOURCE_DIR is pasted onto the literal as adjacent strings, so it must expand to a
    // string literal.
    std::ifstream in(ZELVIK_SOURCE_DIR "/docs/writing-questions.md");
    ASSERT_TRUE(in) << "docs/writing-questions.md";
    const std::string begin = "<!-- 表記表ここから -->";
    const std::string end = "<!-- 表記表ここまで -->";
    std::string shown;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // The end marker is tested before appending and the begin marker after, so neither marker
        // line ends up in shown; only the lines strictly between them do.
        if (line == end)
            inside = false;
        if (inside)
            shown += line + "\n";
        if (line == begin)
            inside = true;
    }
    // On a mismatch, the message prints the currently rendered table so it can be pasted between
    // the markers.
    EXPECT_EQ(shown, RenderOrthographyTable(HouseOrthographyTable()))
        << "Put this between the markers " << begin << " and " << end << " of docs/writing-questions.md:\n"
        << RenderOrthographyTable(HouseOrthographyTable());
}

} // namespace
