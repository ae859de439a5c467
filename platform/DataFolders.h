#pragma once

#include <string>

// Where the game finds its files.
//
// Portable (the default): every path is relative to the current folder, the game folder that holds
// Data/, as the game has always worked.
// Installed: the question pool and the pictures come from the installed tree, read-only, and what the
// game writes (the option file, the reports) goes to a folder of the player's own. A question file or
// picture in the player's folder replaces the installed one of the same name, so an author can try a
// file without touching the installed tree. Both folders are laid out like a game folder: Data/...
struct CDataFolders {
    std::string m_strInstalled; // holds the installed Data/; empty when portable
    // Holds the player's Data/; empty when portable, or when installed with no folder of the
    // player's to be found (no home folder): then nothing is written.
    std::string m_strUser;

    bool IsPortable() const { return m_strInstalled.empty(); }
};

// Installed with no home folder, where the player's folder would be: the reason a write is refused,
// in the place of the file's name in its message.
constexpr const char* kNoPlayerFolder = "HOME が設定されていないため、保存先のフォルダがありません";

// The platform's choice at start-up: portable when the current folder is a game folder (it holds
// Data/question/), otherwise installed (where the platform has such a mode). Installed, the
// player's Data/ and Data/question/ are made when missing. Decided once: a game folder that loses
// its Data/ while the game runs stays a game folder, and the messages say so.
CDataFolders FindDataFolders();

// The folders every path below is resolved against; portable until set.
void SetDataFolders(CDataFolders folders);
const CDataFolders& DataFolders();

// `relative` is a path inside a game folder as GamePath and NumberedPath build it
// ("Data/question/37.txt").
// The file to read: the player's copy when there is one, else the installed one.
std::string PathToRead(const std::string& relative);
// The file to write: in the player's folder. Throws CFileError (named kNoPlayerFolder) when there is
// none: the game never writes to a folder made up from an unknown home, such as /.local/share.
std::string PathToWrite(const std::string& relative);
