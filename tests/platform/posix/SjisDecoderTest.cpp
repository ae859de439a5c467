#include "platform/posix/SjisDecoder.h"

#include "platform/posix/Icu.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string DecoderUtf8(std::string_view sjis)
{
    std::string out;
    CSjisDecoder().Decode(out, sjis);
    return out;
}

// What the windows-31j converter with U+FFFD for bad bytes gives, the rule the decoder keeps, but
// for three control characters: the converter swaps 1A, 1C and 7F among themselves, where the code
// page on Windows (and the decoder) keeps every ASCII byte as it is.
std::string ConverterUtf8(std::string_view sjis)
{
    CIcuConversion conversion(OpenConverter("UTF-8"), OpenSjisDecoder());
    std::string out;
    conversion.Convert(out, sjis);
    for (char& c : out) {
        if (c == 0x1C)
            c = 0x1A;
        else if (c == 0x7F)
            c = 0x1C;
        else if (c == 0x1A)
            c = 0x7F;
    }
    return out;
}

TEST(CSjisDecoder, AsciiBytesStayThemselves)
{
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    EXPECT_EQ(DecoderUtf8(ascii), ascii);
}

std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
        out += ' ';
    }
    return out;
}

// Every byte alone and every two-byte sequence, each followed by an A so that what a bad trail
// does to the next byte shows too.
TEST(CSjisDecoder, AgreesWithTheConverterOnEveryByteAndPair)
{
    int differences = 0;
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::string bytes { static_cast<char>(first), static_cast<char>(second), 'A' };
            if (DecoderUtf8(bytes) != ConverterUtf8(bytes) && ++differences <= 10)
                ADD_FAILURE() << Hex(bytes);
        }
        const std::string alone(1, static_cast<char>(first));
        EXPECT_EQ(DecoderUtf8(alone), ConverterUtf8(alone)) << Hex(alone);
    }
    EXPECT_EQ(differences, 0);
}

// Random Shift-JIS-like text, decoded whole and in pieces split anywhere, even inside a character.
TEST(CSjisDecoder, PiecesGiveWhatTheWholeTextGives)
{
    std::mt19937 random(37);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            // Mostly leads and kana, so that pairs, bad trails and split characters are common.
            const int k = kind(random);
            text += static_cast<char>(k == 0 ? byte(random)
                    : k == 1                 ? 0x81 + byte(random) % 0x1F
                    : k == 2                 ? 0x40 + byte(random) % 0xBD
                                             : 'a' + byte(random) % 26);
        }
        const std::string whole = ConverterUtf8(text);
        ASSERT_EQ(DecoderUtf8(text), whole) << Hex(text);
        const size_t cut = static_cast<size_t>(byte(random)) % text.size();
        const size_t cut2 = cut + (text.size() - cut) / 2;
        CSjisDecoder decoder;
        std::string pieces;
        decoder.Decode(pieces, std::string_view(text).substr(0, cut), false);
        decoder.Decode(pieces, std::string_view(text).substr(cut, cut2 - cut), false);
        decoder.Decode(pieces, std::string_view(text).substr(cut2), true);
        ASSERT_EQ(pieces, whole) << "cut at " << cut << " and " << cut2 << ": " << Hex(text);
    }
}

} // namespace
