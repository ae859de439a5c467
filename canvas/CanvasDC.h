#pragma once

// The platform's own drawing on a bitmap, the canvas of every screen: the system's GDI on Windows,
// the software back end elsewhere.
#ifdef _WIN32
#include "canvas/gdi/CGdiDC.h"
using CCanvasDC = CGdiDC;
#else
#include "canvas/raster/CRasterDC.h"
using CCanvasDC = CRasterDC;
#endif
