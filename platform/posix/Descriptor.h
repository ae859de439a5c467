#pragma once

#include "platform/TextFile.h"

#include <cstddef>
#include <string>
#include <string_view>

// Writes all of `data` to `fd`, retrying short writes; returns 0 or the errno of the failure.
int WriteAll(int fd, const char* data, size_t size);

// The steps of writing a whole file as the game's writers do. Failures throw CFileError: a failed
// create carries the name as given; a failed write or close the file's full path and the cause
// diskFull unless the system names a clearer one.
// Creates the file as `creation` says and returns its descriptor. A new file's mode is 0644, or 0600
// in a folder that others may write, narrowed by the player's umask.
int CreateForWriting(const std::string& fileName, FileCreation creation);
void WriteOrThrow(int fd, std::string_view bytes, const std::string& fullName);
void CloseOrThrow(int fd, const std::string& fullName);
