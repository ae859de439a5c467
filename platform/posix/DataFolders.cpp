#include "platform/DataFolders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFolder(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// `relative` taken from `folder`, with ".." stepping up a folder, so messages name the plain path.
std::string Beside(std::string folder, const std::string& relative)
{
    size_t at = 0;
    while (at <= relative.size()) {
        const size_t slash = std::min(relative.find('/', at), relative.size());
        const std::string part = relative.substr(at, slash - at);
        if (part == "..")
            folder = ParentOf(folder);
        else if (!part.empty() && part != ".")
            folder = (folder == "/" ? std::string() : folder) + "/" + part;
        at = slash + 1;
    }
    return folder;
}

// The installed tree is found from the program itself, so an unpacked package works from any
// prefix: <prefix>/bin/zelvik reads <prefix>/share/zelvik, or whatever the build's install folders
// make of that.
std::string InstalledFolder()
{
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "/usr/share/zelvik";
    return Beside(ParentOf(std::string(exe, static_cast<size_t>(n))), ZELVIK_BIN_TO_DATA);
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute (the XDG rules). Empty
// when there is no home folder either: no environment's nor password entry's.
std::string UserDataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return xdg;
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] == '/')
        home = env;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        home = pw->pw_dir;
    return home.empty() ? std::string() : home + "/.local/share";
}

// Creates the folder and its missing parents, private to the player as the XDG rules ask. A folder
// that cannot be made is left to the first write there, whose message names the path.
void MakeFolders(const std::string& path)
{
    if (path.empty() || IsFolder(path))
        return;
    MakeFolders(ParentOf(path));
    ::mkdir(path.c_str(), 0700);
}

} // namespace

CDataFolders FindDataFolders()
{
    // A game folder holds Data/question. A folder named Data alone is not taken for one: many a
    // home folder has one, and the menu starts the game in the home folder.
    if (IsFolder("Data/question"))
        return {};
    CDataFolders folders;
    folders.m_strInstalled = InstalledFolder();
    if (const std::string dataHome = UserDataHome(); !dataHome.empty()) {
        folders.m_strUser = dataHome + "/zelvik";
        MakeFolders(folders.m_strUser + "/Data/question");
    }
    return folders;
}
