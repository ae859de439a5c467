#pragma once

#include <string>
#include <sys/stat.h>

// A game folder may be shared: a lab copy, or a zip unpacked on a shared drive. Whoever else may
// write such a folder can plant links in it, so what the game opens there through a link, and what
// it creates there, follows the rules below.

// The folder that holds a path's last part: "." for a bare name, "/" for an entry of the root.
std::string FolderOfPath(const std::string& path);

// Whether another user may add, remove or rename entries in the folder: it belongs to a user other
// than the player and root, or its group or everyone may write it. A folder that cannot be examined
// counts as not shared: whatever the game then does there fails on its own.
bool WritableByOthers(const std::string& folder);

// Whether a write may go through the link `linkStat` found in `folder`: the player owns the link, or
// no one else could have put it there (the rule the kernel's protected_symlinks applies to sticky
// folders).
bool MayWriteThroughLink(const std::string& folder, const struct stat& linkStat);

// Whether a file opened by `path` may be read: every link on the way to it that lies in a folder
// others may write belongs to the player or to the owner of the file reached, and the way still leads
// to `opened` (the descriptor's status), so a link swapped after the open is refused too. A link
// that another user planted to a private file of the player's is refused.
bool MayReadThroughLinks(const std::string& path, const struct stat& opened);
