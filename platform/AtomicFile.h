#pragma once

#include <string>
#include <string_view>

// Replaces a file's whole content so that it holds either the old bytes or the new ones, never a
// part: a temporary file beside it ("<path>.tmp") is written and flushed to disk, then moved over
// the old file. On failure the old file stays, the temporary file is removed, and CFileError is
// thrown: the file's name for a failed create or replace, its full path for a failed write.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);
