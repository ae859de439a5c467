#include "platform/DataFolders.h"

#include <sys/stat.h>

// The page always runs installed: it preloads the packaged Data/ read-only under /zelvik, and mounts
// the player's folder, kept in the browser's IndexedDB, at /player before the game starts.
CDataFolders FindDataFolders()
{
    CDataFolders folders;
    folders.m_strInstalled = "/zelvik";
    folders.m_strUser = "/player";
    for (const char* folder : { "/player/Data", "/player/Data/question" })
        ::mkdir(folder, 0700);
    return folders;
}
