#include "platform/DataFolders.h"

// On Windows the game is always portable: it runs from the folder that holds Data\, as it always has.
CDataFolders FindDataFolders()
{
    return {};
}
