#pragma once

#include <optional>
#include <string>
#include <vector>

// One problem found in a question file, with the 1-based line it is on (0 when it concerns the
// whole file). Messages are UTF-8, for the terminal.
struct CFinding {
    std::string file;
    int line = 0;
    std::string message;
};

constexpr int kFirstQuestionFile = 1;
constexpr int kLastQuestionFile = 155;

// Everything that would go wrong in play with one question file: its bytes, its line ends and
// its sections, as the game's reader loads them.
std::vector<CFinding> CheckQuestionFile(const std::string& path);

// "ファイルがありません" or "ファイルではありません" when the path is no regular file.
std::optional<CFinding> MissingQuestionFile(const std::string& path);

// Checks files 1 to 155 of a question folder; a missing file is a finding of its own.
std::vector<CFinding> CheckQuestionFolder(const std::string& folder);

// "file:line: message", or "file: message" for a finding about the whole file.
std::string FormatFinding(const CFinding& finding);
