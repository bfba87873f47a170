#include "TestSupport.h"

#include <cstdio>
#include <stdexcept>

#include <mpg123.h>
#include <stb/stb_image.h>

namespace vantrel::mediagen::testing {

Decoded decodePicture(const std::vector<uint8_t>& bytes) {
    Decoded d;
    int channels = 0;
    unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width, &d.height, &channels, 4);
    if (!px) return {};
    d.rgba.assign(px, px + static_cast<size_t>(d.width) * d.height * 4);
    stbi_image_free(px);
    return d;
}

DecodedSound decodeMp3(const std::vector<uint8_t>& bytes) {
    DecodedSound out;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) return out;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0.0);
    mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open_feed(h) != MPG123_OK || mpg123_feed(h, bytes.data(), bytes.size()) != MPG123_OK) {
        mpg123_delete(h);
        return out;
    }
    int encoding = 0;
    std::vector<unsigned char> buffer(16384);
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(h, buffer.data(), buffer.size(), &done);
        if (rc == MPG123_NEW_FORMAT) {
            mpg123_getformat(h, &out.rate, &out.channels, &encoding);
            continue;
        }
        const float* f = reinterpret_cast<const float*>(buffer.data());
        size_t frames = out.channels > 0 ? done / sizeof(float) / static_cast<size_t>(out.channels) : 0;
        for (size_t i = 0; i < frames; ++i) out.samples.push_back(f[i * static_cast<size_t>(out.channels)]);
        if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
        if (rc != MPG123_OK) { out.samples.clear(); break; }
    }
    mpg123_delete(h);
    return out;
}

Manifest parse(const std::string& json, const std::string& source) {
    Manifest m;
    std::vector<std::string> problems;
    parseManifestText(json, source, m, problems);
    if (!problems.empty()) throw ManifestError(problems);
    return m;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

} // namespace vantrel::mediagen::testing
