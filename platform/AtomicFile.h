#pragma once

#include <string>
#include <string_view>

// Replaces a file's whole content so that it holds either the old bytes or the new ones, never a
// part: a temporary file beside it ("<file>.tmp") is written and flushed to disk, then moved over the
// old file, which keeps its permission bits. A symbolic link is written through: its target gets
// the new content, replaced the same way beside itself, and the link stays.
// The replace is refused as a plain write would refuse it: a file that may not be written (or is no
// plain file) stays as it is. On failure the old file stays, the temporary file is removed, and
// CFileError is thrown naming `path` for a refused or failed replace, its full path for a failed
// write, and the folder for a temporary file that cannot be made there.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);
