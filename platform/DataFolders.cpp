#include "platform/DataFolders.h"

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
    const std::string own = Inside(g_folders.m_strUser, relative);
    return FileExists(own) ? own : Inside(g_folders.m_strInstalled, relative);
}

std::string PathToWrite(const std::string& relative)
{
    if (g_folders.IsPortable())
        return relative;
    return Inside(g_folders.m_strUser, relative);
}
