#pragma once

#include <cstddef>

// Writes all of `data` to `fd`, retrying short writes; returns 0 or the errno of the failure.
int WriteAll(int fd, const char* data, size_t size);
