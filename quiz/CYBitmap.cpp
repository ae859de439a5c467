/*
 * Loads a bitmap by name, preferring a program resource and falling back to a bitmap file.
 */
#include "quiz/CYBitmap.h"

#include "canvas/Resources.h"

std::unique_ptr<CBitmap> CYBitmap::Load(const char* name)
{
    if (auto bitmap = LoadBitmapResource(name))
        return bitmap;
    return CBitmap::FromBmpFile(name);
}
