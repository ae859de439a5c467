#include "platform/EditorText.h"

#include "platform/FileSystem.h"
#include "platform/posix/Descriptor.h"
#include "platform/posix/SjisDecoder.h"

#include <unistd.h>

EditorTextForm PlatformEditorTextForm()
{
    return EditorTextForm::Utf8Lf;
}

void WriteEditorTextFile(const std::string& fileName, std::string_view sjisText, FileCreation creation)
{
    const int fd = CreateForWriting(fileName, creation);
    const std::string fullName = FullPath(fileName);
    try {
        // Converted a piece at a time, so a report of a hundred megabytes needs no second copy of
        // itself several times its size.
        constexpr size_t kPiece = 256 * 1024;
        CSjisDecoder decoder;
        std::string utf8;
        for (size_t at = 0; at < sjisText.size(); at += kPiece) {
            const std::string_view piece = sjisText.substr(at, kPiece);
            utf8.clear();
            decoder.Decode(utf8, piece, at + piece.size() == sjisText.size());
            WriteOrThrow(fd, utf8, fullName);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    CloseOrThrow(fd, fullName);
}
