#pragma once

// Builds question-file fixtures line by line and fills records with recognisable earlier texts.

#include "content/CQuestion.h"

#include <string>
#include <vector>

namespace question_fixtures {

const std::string kTerminator = "\\";

enum class LineEnds { CrLf, Lf, CrLfNoFinal };

inline std::string Join(const std::vector<std::string>& lines, LineEnds ends)
{
    const std::string eol = ends == LineEnds::Lf ? "\n" : "\r\n";
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 < lines.size() || ends != LineEnds::CrLfNoFinal)
            bytes += eol;
    }
    return bytes;
}

// A full file of seven choices whose every text names its slot, loaded before a case so that the
// slots a case leaves alone show the earlier question's texts.
inline std::vector<std::string> EarlierFile()
{
    std::vector<std::string> lines = { "old title", kTerminator, "old question", kTerminator };
    for (int i = 0; i < CQuestion::kMaxChoices; ++i)
        lines.push_back("old choice " + std::to_string(i));
    lines.insert(lines.end(), { kTerminator, "old result title", kTerminator, "old intro", kTerminator });
    for (int i = 0; i < CQuestion::kMaxChoices; ++i)
        lines.push_back("old result " + std::to_string(i));
    return lines;
}

inline std::string OldChoice(int i)
{
    return "old choice " + std::to_string(i);
}
inline std::string OldResult(int i)
{
    return "old result " + std::to_string(i);
}

} // namespace question_fixtures
