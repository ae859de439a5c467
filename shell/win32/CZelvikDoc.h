#pragma once

#include "app/CGameDocument.h"
#include "platform/win32/Windows.h"

// The document: the game's commands on the one test object, and the Win32 options dialog.
class CZelvikDoc : public CGameDocument {
public:
    // The options dialog, owned by `owner`; confirmed values are stored and written.
    void OnEditOptions(HWND owner);
};
