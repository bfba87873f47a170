#include "platform/Printable.h"

#include <vector>

namespace vantrel::platform {

std::string printable(std::string_view text, size_t maxChars) {
    static const char* hex = "0123456789abcdef";
    static constexpr std::string_view ellipsis = "...";
    // Each source character becomes one piece: itself (every byte of a UTF-8 sequence) or \xNN.
    struct Piece {
        std::string text;
        size_t width;
    };
    std::vector<Piece> pieces;
    size_t total = 0;
    for (size_t i = 0; i < text.size() && total <= maxChars;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        Piece piece{{}, 1};
        if (byte < 0x20 || byte == 0x7F) {
            piece = {{'\\', 'x', hex[byte >> 4], hex[byte & 0xF]}, 4};
            ++i;
        } else {
            piece.text += text[i++];
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) piece.text += text[i++];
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
