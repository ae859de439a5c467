#pragma once

#include "platform/Sjis.h"

#include <optional>
#include <string>
#include <string_view>

// The question counts a player may choose.
constexpr int kMinQuestionCount = 1;
constexpr int kMaxQuestionCount = 25;

// The player's four options as the option file keeps them.
struct COptions {
    int m_nQuestionCount = 10;
    BOOL m_bShowText = 1;
    BOOL m_bShowHtml = 0;
    BOOL m_bPrint = 0;
};

// Where the option file is written: "Data/question/option.dds" with the platform's separator, in the
// player's folder when the game is installed.
std::string OptionFilePath();
// Where it is read: the player's file, or one installed with the game when the player has none.
std::string OptionFileToRead();

// The file's exact text before text mode turns LF into CR LF.
std::string OptionFileText(const COptions& options);

// Reads the option file into `options`. No file: nothing changes, no message. A file that cannot be
// read: the options stay as they were and the error is shown.
void ReadOptionFile(COptions& options, const std::string& path = OptionFileToRead());

// Replaces the option file atomically: a temporary file in the same folder, written and synced,
// then renamed over the old one. On failure the old file stays, the temporary file is removed, the
// error is shown, and false is returned.
bool WriteOptionFile(const COptions& options, const std::string& path);
// The same at OptionFilePath(); when the game has nowhere to write (no player's folder), the reason
// is shown the same way.
bool WriteOptionFile(const COptions& options);

// The integer a text starts with, read as the C library reads "%d": leading blanks and one sign are
// allowed and anything after the digits is ignored ("12問" reads as 12). Nothing when the text does
// not start with a number. Values beyond the int range saturate.
std::optional<int> ReadLeadingInt(std::string_view text);

// The C library's atoi on one line (no number reads as 0), without its undefined behaviour on
// overflow.
int ParseLeadingInt(std::string_view line);

// The options dialog's count field as the dialog reads it when it is confirmed: the number its first
// 63 bytes start with (as ReadLeadingInt reads it), and, when that is no count a player may choose,
// the message that says why.
struct CCountField {
    std::optional<int> number;
    const char* failureUtf8 = nullptr;
};
CCountField ReadCountField(std::string_view fieldSjis);
