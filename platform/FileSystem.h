#pragma once

#include <string>

// Whether a file system entry of that name exists (as a status query by name would tell).
bool FileExists(const std::string& path);

// Whether an entry of that name is there, a link counting as itself: a link to nothing is there.
bool EntryExists(const std::string& path);

// Deletes a file (a link itself, never what it leads to); throws CFileError when it cannot.
void RemoveFile(const std::string& path);

// The absolute form of a path as resolved now against the current folder; the path itself when it
// cannot be resolved.
std::string FullPath(const std::string& path);
