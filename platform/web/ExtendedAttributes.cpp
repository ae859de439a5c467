#include "platform/posix/ExtendedAttributes.h"

// The browser's file system keeps no extended attributes: a file holds nothing a new one would lose.
bool HasAttributesOfItsOwn(const std::string&)
{
    return false;
}
