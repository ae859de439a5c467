#include "platform/DataFolders.h"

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

// The installed tree is found from the program itself, so an unpacked package works from any
// prefix: <prefix>/bin/zelvik reads <prefix>/share/zelvik.
std::string InstalledFolder()
{
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return "/usr/share/zelvik";
    const std::string prefix = ParentOf(ParentOf(std::string(exe, static_cast<size_t>(n))));
    return (prefix == "/" ? std::string() : prefix) + "/share/zelvik";
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute (the XDG rules).
std::string UserDataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return xdg;
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] == '/')
        home = env;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    return home + "/.local/share";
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
    folders.m_strUser = UserDataHome() + "/zelvik";
    MakeFolders(folders.m_strUser + "/Data/question");
    return folders;
}
