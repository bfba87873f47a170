/*
 * Hashes values byte by byte into one running 64-bit state, so the result depends on the order of
 * the calls. Texts, numbers, integers and file contents pass through `bytes`, and `hex` writes a
 * digest out.
 */
#include "Fingerprint.h"

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace vantrel::mediagen {

void Fingerprint::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        mHash ^= p[i];
        mHash *= 1099511628211ull;
    }
}

Fingerprint& Fingerprint::text(std::string_view value) {
    integer(static_cast<int64_t>(value.size()));
    bytes(value.data(), value.size());
    return *this;
}

Fingerprint& Fingerprint::number(double value) {
    uint64_t bits = 0;
    // Hashes the bit pattern, so 0.0 and -0.0 give different digests though they compare equal.
    std::memcpy(&bits, &value, sizeof bits);
    bytes(&bits, sizeof bits);
    return *this;
}

Fingerprint& Fingerprint::integer(int64_t value) {
    bytes(&value, sizeof value);
    return *this;
}

uint64_t Fingerprint::ofFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    Fingerprint f;
    std::vector<char> chunk(1 << 20);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read may be short and ends the loop; gcount keeps leftovers of the previous
        // chunk out of the digest.
        f.bytes(chunk.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return f.value();
}

std::string Fingerprint::hex(uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = digits[value & 0xF];
    return out;
}

} // namespace vantrel::mediagen
