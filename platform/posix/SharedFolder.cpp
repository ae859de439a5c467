/*
 * Judges folders that other users may write and the links found in them; MayReadThroughLinks walks
 * a path's link chain with lstat and NextHop, checking each link's owner and folder until a
 * non-link is reached and matched against the opened file.
 */
#include "platform/posix/SharedFolder.h"

#include <climits>
#include <unistd.h>

namespace {

// Links are followed no further than the system would follow them.
constexpr int kMaxLinks = 40;

// The entry a link leads to, read relative to the link's own folder.
bool NextHop(const std::string& link, std::string& next)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0)
        return false;
    const std::string hop(target, static_cast<size_t>(n));
    // A relative target is read from the link's folder: link "a/b" holding "c" leads to "a/c"; a
    // bare link name keeps its target as it is.
    next = (hop.front() == '/' || link.find('/') == std::string::npos) ? hop : FolderOfPath(link) + "/" + hop;
    return true;
}

} // namespace

std::string FolderOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool WritableByOthers(const std::string& folder)
{
    struct stat st { };
    if (::stat(folder.c_str(), &st) != 0)
        return false;
    const bool ownedByAnother = st.st_uid != ::geteuid() && st.st_uid != 0;
    return ownedByAnother || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool MayWriteThroughLink(const std::string& folder, const struct stat& linkStat)
{
    return linkStat.st_uid == ::geteuid() || !WritableByOthers(folder);
}

bool MayReadThroughLinks(const std::string& path, const struct stat& opened)
{
    std::string entry = path;
    // The 41 rounds allow a chain of up to 40 links before the final entry; a longer chain is
    // refused.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st { };
        if (::lstat(entry.c_str(), &st) != 0)
            return false;
        if (!S_ISLNK(st.st_mode))
            return st.st_dev == opened.st_dev && st.st_ino == opened.st_ino;
        const std::string folder = FolderOfPath(entry);
        if (st.st_uid != ::geteuid() && st.st_uid != opened.st_uid && WritableByOthers(folder))
            return false;
        if (!NextHop(entry, entry))
            return false;
    }
    return false;
}
