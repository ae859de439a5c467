#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes all of `data` to `fd`, retrying short writes; returns 0 or the errno of the failure.
int WriteAll(int fd, const char* data, size_t size);

// The steps of writing a whole file as the game's writers do. Failures throw CFileError: a failed
// create carries the name as given; a failed write or close the file's full path and the cause
// diskFull unless the system names a clearer one.
// Creates or truncates the file and returns its descriptor.
int CreateForWriting(const std::string& fileName);
void WriteOrThrow(int fd, std::string_view bytes, const std::string& fullName);
void CloseOrThrow(int fd, const std::string& fullName);
