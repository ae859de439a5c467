#pragma once

#include "canvas/Types.h"

// GDI says whether it deleted. A refusal means a leak on Windows (an object still selected, a
// handle already gone), so it is reported as a breach of the object rules, naming `what`.
void CheckedDeleteObject(HGDIOBJ object, const char* what);
void CheckedDeleteDC(HDC dc, const char* what);
