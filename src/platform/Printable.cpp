#include "platform/Printable.h"

#include <vector>

namespace vantrel::platform {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4), or 0 when it does
// not start with one (a stray continuation byte, a cut or overlong sequence, a surrogate, a code
// point past U+10FFFF).
size_t utf8Length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

} // namespace

std::string printable(std::string_view text, size_t maxChars) {
    static const char* hex = "0123456789abcdef";
    static constexpr std::string_view ellipsis = "...";
    // Each source character becomes one piece: itself (every byte of a UTF-8 sequence) or \xNN (a
    // control byte, or a byte that is not part of well-formed UTF-8).
    struct Piece {
        std::string text;
        size_t width;
    };
    std::vector<Piece> pieces;
    size_t total = 0;
    for (size_t i = 0; i < text.size() && total <= maxChars;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = utf8Length(text.substr(i));
        Piece piece{{}, 1};
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            piece = {{'\\', 'x', hex[byte >> 4], hex[byte & 0xF]}, 4};
            ++i;
        } else {
            piece.text.assign(text.substr(i, length));
            i += length;
        }
        total += piece.width;
        pieces.push_back(std::move(piece));
    }
    const bool cut = total > maxChars;
    const size_t room = !cut ? maxChars : maxChars > ellipsis.size() ? maxChars - ellipsis.size() : 0;
    std::string out;
    size_t used = 0;
    for (const auto& piece : pieces) {
        if (used + piece.width > room) break;
        out += piece.text;
        used += piece.width;
    }
    if (cut) out += ellipsis.substr(0, maxChars - used);
    return out;
}

} // namespace vantrel::platform
