#include "canvas/CBitmap.h"
#include "canvas/stb/RleBmp.h"
#include "platform/posix/SharedFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#include <stb/stb_image.h>

namespace {

constexpr std::int64_t kMaxPixels = kMaxBitmapPixels;
// A BMP of the largest accepted size at 32 bits per pixel, plus room for headers and a palette.
constexpr std::int64_t kMaxFileBytes = kMaxPixels * 4 + 64 * 1024;

bool AcceptableSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width * height <= kMaxPixels;
}

std::uint32_t ReadLE(std::span<const unsigned char> b, size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}

// The decoder reads zeros past the end of its input; a file cut short must be rejected here, by
// the size its own headers promise for uncompressed pixels.
bool HoldsItsPixels(std::span<const unsigned char> bytes)
{
    constexpr size_t kFileHeader = 14;
    if (bytes.size() < kFileHeader + 12)
        return false;
    const std::uint32_t pixelsAt = ReadLE(bytes, 10, 4);
    const std::uint32_t infoSize = ReadLE(bytes, kFileHeader, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = static_cast<std::int16_t>(ReadLE(bytes, kFileHeader + 4, 2));
        height = static_cast<std::int16_t>(ReadLE(bytes, kFileHeader + 6, 2));
        bitsPerPixel = ReadLE(bytes, kFileHeader + 10, 2);
    } else {
        if (infoSize < 40 || bytes.size() < kFileHeader + 40)
            return false;
        width = static_cast<std::int32_t>(ReadLE(bytes, kFileHeader + 4, 4));
        height = static_cast<std::int32_t>(ReadLE(bytes, kFileHeader + 8, 4));
        bitsPerPixel = ReadLE(bytes, kFileHeader + 14, 2);
        compression = ReadLE(bytes, kFileHeader + 16, 4);
    }
    if (height < 0)
        height = -height;
    if (!AcceptableSize(width, height) || bitsPerPixel == 0 || bitsPerPixel > 32)
        return false;
    // Only plain and bit-field pixels reach stb_image; it would take any other compression value for
    // plain pixels and allocate for whatever size the header claims.
    if (compression != 0 && compression != 3)
        return false;
    const std::int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    // The pixels never overlap the headers, whatever offset the file gives for them: counting header
    // bytes as pixels would let a file claim rows it does not hold.
    const std::int64_t pixelsStart = std::max<std::int64_t>(pixelsAt, std::int64_t(kFileHeader) + infoSize);
    return std::int64_t(bytes.size()) >= pixelsStart + stride * height;
}

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

} // namespace

std::unique_ptr<CBitmap> CBitmap::FromBmp(std::span<const unsigned char> bytes)
{
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' || bytes.size() > size_t(kMaxFileBytes))
        return nullptr;
    // Paint programs offer run-length encoding for 8- and 4-bit pictures, which stb_image does not
    // read: those go to our own decoder.
    if (IsRunLengthBmp(bytes))
        return DecodeRunLengthBmp(bytes);
    if (!HoldsItsPixels(bytes))
        return nullptr;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Check the dimensions before the decoder allocates for them; the decoder reports a top-down
    // image's height as stored, negative.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)
        || !AcceptableSize(width, std::abs(std::int64_t(height))))
        return nullptr;
    std::unique_ptr<stbi_uc, StbFree> rgb(stbi_load_from_memory(data, length, &width, &height, &channels, 3));
    if (!rgb || !AcceptableSize(width, height))
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>(width, height);
    std::uint32_t* out = bitmap->MutablePixels();
    const stbi_uc* in = rgb.get();
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i, in += 3)
        out[i] = (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
    return bitmap;
}

std::unique_ptr<CBitmap> CBitmap::FromBmpFile(const char* path)
{
    if (!path)
        return nullptr;
    // Not blocking, so a named pipe in the picture's place cannot hang the start.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    std::vector<unsigned char> bytes;
    struct stat info { };
    // A folder or a device is no picture; a file too large to be one is not read at all, nor one that
    // another user's link leads to (a private file of the player's, say).
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes
        && MayReadThroughLinks(path, info);
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (!ok)
        return nullptr;
    std::unique_ptr<CBitmap> picture = FromBmp(bytes);
    if (picture)
        picture->SetScaling(Scaling::Smooth);
    return picture;
}
