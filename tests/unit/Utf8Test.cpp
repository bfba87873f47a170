#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Utf8.h"
#include "platform/Zlib.h"

using namespace vantrel::platform;

TEST(Utf8, DecodesValidSequencesAndReplacesBrokenBytes) {
    struct Case {
        const char* text;
        std::u16string units;
    } cases[] = {
        {"Ab", u"Ab"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},              // two-byte sequences
        {"\xE2\x82\xAC", u"\u20AC"},                          // three bytes
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},                // four bytes: a surrogate pair
        {"a\xFFz", u"a\uFFFDz"},                              // a byte that starts nothing
        {"\xC3", u"\uFFFD"},                                  // cut short at the end
        {"\xE2\x82z", u"\uFFFD\uFFFDz"},                      // cut short before a plain byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                        // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},              // an encoded surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.text), c.units) << c.text;
}

TEST(Zlib, UncompressesAStreamAndIgnoresTrailingBytes) {
    // "glyph rows " 40 times, compressed, then padded to whole 32-bit words.
    const uint8_t stream[] = {0x78, 0xda, 0x4b, 0xcf, 0xa9, 0x2c, 0xc8, 0x50, 0x28, 0xca, 0x2f, 0x2f, 0x56, 0x48,
                              0x1f, 0x65, 0x0e, 0x1d, 0x26, 0x00, 0x60, 0x3c, 0xa7, 0x59, 0x00, 0x00, 0x00, 0x00};
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += "glyph rows ";
    const auto bytes = zlibUncompress(stream, sizeof stream);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

    const uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_THROW(zlibUncompress(garbage, sizeof garbage), std::runtime_error);
}
