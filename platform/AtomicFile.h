#pragma once

#include <string>
#include <string_view>

// Replaces a file's whole content so that it holds either the old bytes or the new ones, never a
// part: a temporary file of a unique name beside it is written and flushed to disk, then moved over
// the old file, keeping its owner, group and permission bits. A symbolic link is written through (its
// target gets the new content, and the link stays), unless the link may have been planted by another
// user: then the write is refused naming `path`, and nothing is written.
// Where a new file could not stand in for the old one (the folder allows no new file, the owner or
// group cannot be kept, the file has a second name, or access lists or attributes of its own), the
// old file is written in place, as a plain write would: the whole text, flushed.
// The replace is refused as a plain write would refuse it: a file that may not be written (or is no
// plain file) stays as it is. On failure the old file stays (unless an in-place write failed part
// way), only a temporary file this call made is removed, and CFileError is thrown naming `path` for a
// refused or failed replace, its full path for a failed write, and the folder for a new file that
// cannot be made there.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);
