#include "canvas/freetype/TextAnalysis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// pool-breaks.txt: for each question file, the positions (in UTF-16 units of the whole file) where
// ICU's strict Japanese rules let a line break, as the Linux edition finds them. Both editions
// check their own line breaker against it: the Linux build that the file is ICU's, the web build
// that the page's line breaker breaks every text of the pool at the same places.
std::map<std::string, std::vector<int>> ExpectedBreaks()
{
    std::map<std::string, std::vector<int>> expected;
    std::istringstream lines(ReadFile(ZELVIK_CANVAS_FIXTURES "/pool-breaks.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string file;
        fields >> file;
        for (int position; fields >> position;)
            expected[file].push_back(position);
    }
    return expected;
}

std::string Around(const std::vector<char16_t>& text, int position)
{
    std::ostringstream out;
    out << std::hex;
    for (int i = std::max(0, position - 2); i < std::min<int>(int(text.size()), position + 2); ++i)
        out << (i == position ? " | " : " ") << "U+" << int(text[size_t(i)]);
    return out.str();
}

TEST(PoolBreaks, EveryTextOfThePoolBreaksWhereTheLinuxEditionBreaksIt)
{
    const auto expected = ExpectedBreaks();
    ASSERT_EQ(expected.size(), 155u);
    int differences = 0;
    std::ostringstream foundList;
    for (int n = 1; n <= 155; ++n) {
        const std::string file = std::to_string(n) + ".txt";
        std::vector<char16_t> chars;
        std::vector<int32_t> offsets;
        ASSERT_TRUE(DecodeShiftJis(ReadFile(std::string(ZELVIK_POOL_FOLDER) + "/" + file), chars, offsets));
        // The layout analyses the wave dash as itself, not as the full-width tilde it decodes to.
        for (char16_t& c : chars) {
            if (c == 0xFF5E)
                c = 0x301C;
        }
        std::vector<int> found;
        ASSERT_TRUE(FindLineBreaks(chars, 0, [&](const LineBreak& b) { found.push_back(b.position); }))
            << "no line-breaking rules";
        foundList << file;
        for (int position : found)
            foundList << ' ' << position;
        foundList << '\n';
        const std::vector<int>& want = expected.at(file);
        if (found == want)
            continue;
        // List each difference with the characters around it, so its reason can be read.
        size_t i = 0, j = 0;
        while (i < found.size() || j < want.size()) {
            if (j == want.size() || (i < found.size() && found[i] < want[j])) {
                ADD_FAILURE() << file << ": an extra break at " << found[i] << ":" << Around(chars, found[i]);
                ++i;
            } else if (i == found.size() || want[j] < found[i]) {
                ADD_FAILURE() << file << ": no break at " << want[j] << ":" << Around(chars, want[j]);
                ++j;
            } else {
                ++i, ++j;
            }
            ++differences;
        }
    }
    if (differences != 0) {
        // After an edit of the pool, the Linux build's list (ICU's) is the new expected file.
        std::ofstream("pool-breaks.txt", std::ios::binary) << foundList.str();
        ADD_FAILURE() << "The breaks found are in pool-breaks.txt in the test's folder. If the pool was "
                         "edited, the Linux build's file is ICU's: copy it to tests/canvas/fixtures/.";
    }
    EXPECT_EQ(differences, 0);
}

} // namespace
