/*
 * Reports whether a file holds extended attributes beyond a security label: listxattr sizes the
 * name list, fills it, and the names are scanned in turn.
 */
#include "platform/posix/ExtendedAttributes.h"

#include <sys/xattr.h>

bool HasAttributesOfItsOwn(const std::string& file)
{
    const ssize_t size = ::listxattr(file.c_str(), nullptr, 0);
    if (size <= 0)
        return false;
    std::string names(static_cast<size_t>(size), '\0');
    const ssize_t n = ::listxattr(file.c_str(), names.data(), names.size());
    if (n <= 0)
        return n < 0; // changed meanwhile: assume the worst
    for (size_t at = 0; at < static_cast<size_t>(n);) {
        const std::string name(names.c_str() + at);
        // Names lie back to back, each ended by a NUL; a "security." name is skipped, any other
        // returns true.
        if (name.rfind("security.", 0) != 0)
            return true;
        at += name.size() + 1;
    }
    return false;
}
