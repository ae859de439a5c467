#pragma once

// The Windows API as our sources see it: without the min and max macros, and without the macros
// that would rename functions of ours sharing a name with an API call (DrawText, TextOut,
// CreateFont, FindResource, StartDoc ...). We call the W forms of the API by their full names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef CreateFont
#undef DrawText
#undef FindResource
#undef GetObject
#undef LoadBitmap
#undef StartDoc
#undef TextOut
