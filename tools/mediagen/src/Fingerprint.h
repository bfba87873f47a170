#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::mediagen {

// A 64-bit FNV-1a digest of the values fed to it, in order: what a generated file was made from,
// so that a later run can tell whether it must make the file again. Not for security.
class Fingerprint {
public:
    // Texts are fed with their length, so ("ab", "c") and ("a", "bc") differ.
    Fingerprint& text(std::string_view value);
    Fingerprint& number(double value);
    Fingerprint& integer(int64_t value);
    uint64_t value() const { return mHash; }

    // The digest of a file's bytes. Throws std::runtime_error when the file cannot be read.
    static uint64_t ofFile(const std::filesystem::path& path);
    // Sixteen lower-case hex digits.
    static std::string hex(uint64_t value);

private:
    void bytes(const void* data, size_t size);
    uint64_t mHash = 14695981039346656037ull;
};

} // namespace vantrel::mediagen
