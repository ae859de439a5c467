/*
 * Keeps one process-wide CDataFolders and maps game-relative paths onto it. In portable mode paths
 * stay relative. Otherwise reads prefer the player's copy and fall back on the installed folder,
 * and writes go only to the player's folder.
 */
#include "platform/DataFolders.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace {

CDataFolders g_folders;

std::string Inside(const std::string& folder, const std::string& relative)
{
    return folder + kPathSeparator + relative;
}

} // namespace

void SetDataFolders(CDataFolders folders)
{
    g_folders = std::move(folders);
}

const CDataFolders& DataFolders()
{
    return g_folders;
}

std::string PathToRead(const std::string& relative)
{
    if (g_folders.IsPortable())
        return relative;
    if (!g_folders.m_strUser.empty()) {
        // Existence is checked on every call, so a file the player saves later is found on the
        // next read.
        const std::string own = Inside(g_folders.m_strUser, relative);
        if (FileExists(own))
            return own;
    }
    return Inside(g_folders.m_strInstalled, relative);
}

std::string PathToWrite(const std::string& relative)
{
    if (g_folders.IsPortable())
        return relative;
    // The thrown error names kNoPlayerFolder as its file, and callers report it with the other
    // file errors.
    if (g_folders.m_strUser.empty())
        throw CFileError(CFileError::badPath, kNoPlayerFolder);
    return Inside(g_folders.m_strUser, relative);
}
