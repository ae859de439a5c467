#include "platform/PathText.h"

// On Windows the game's paths are code page 932 strings already, as every other text of the game.
CString PathForMessage(const std::string& path)
{
    return path;
}
