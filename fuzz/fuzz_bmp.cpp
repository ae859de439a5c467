// The picture loader on arbitrary bytes, both from memory and through the game's file path.
#include "canvas/CBitmap.h"
#include "fuzz/FuzzSupport.h"
#include "quiz/CYBitmap.h"

#include <cstdlib>

namespace {

void CheckBitmap(const CBitmap* bitmap)
{
    if (!bitmap)
        return;
    if (bitmap->IsNull() || bitmap->Pixels() == nullptr)
        std::abort();
    // Touch the last pixel so a buffer shorter than its size is found.
    volatile std::uint32_t last = bitmap->Pixels()[bitmap->Width() * bitmap->Height() - 1];
    (void)last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InstallSilentServices();
    CheckBitmap(CBitmap::FromBmp({ data, size }).get());
    CheckBitmap(CYBitmap::Load(WriteScratchFile(data, size).c_str()).get());
    return 0;
}
