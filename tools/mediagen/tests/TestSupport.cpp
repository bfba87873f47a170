/*
 * Test helpers that turn generated bytes back into something a test can measure: pixels, sound
 * samples or a parsed manifest. Pictures go through `decodePicture`, and `picturesOf` then cuts
 * sheets into named pieces by the XML that shares their path. How failure shows differs: the
 * decoders return an empty result, `file` records a test failure and goes on, while `parse` and an
 * unreadable sheet XML throw.
 */
#include "TestSupport.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>
#include <mpg123.h>
#include <pugixml.hpp>
#include <stb/stb_image.h>

namespace vantrel::mediagen::testing {

// The static empty vector gives the returned reference something to bind to when the path is
// missing, since `EXPECT_NE` does not stop the test.
const std::vector<uint8_t>& file(const Files& files, const std::string& path) {
    static const std::vector<uint8_t> none;
    auto it = files.find(path);
    EXPECT_NE(it, files.end()) << path << " was not generated";
    return it == files.end() ? none : it->second;
}

Decoded decodePicture(const std::vector<uint8_t>& bytes) {
    Decoded d;
    int channels = 0;
    unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width, &d.height, &channels, 4);
    if (!px) return {};
    // The deleter frees the buffer with the decoder's own call. `rgba` below is a bare view of
    // that buffer, so it is valid only while some copy of `pixels` lives.
    d.pixels = std::shared_ptr<const uint8_t>(px, [](const uint8_t* p) { stbi_image_free(const_cast<uint8_t*>(p)); });
    d.rgba = {px, static_cast<size_t>(d.width) * d.height * 4};
    return d;
}

DecodedSound decodeMp3(const std::vector<uint8_t>& bytes) {
    DecodedSound out;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) return out;
    // Forced float output is what lets the read loop treat the byte buffer as floats.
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
        // The format is reported before the samples it describes, so the channel count is known by
        // the time frames are counted.
        if (rc == MPG123_NEW_FORMAT) {
            mpg123_getformat(h, &out.rate, &out.channels, &encoding);
            continue;
        }
        const float* f = reinterpret_cast<const float*>(buffer.data());
        // In stereo, a full buffer of 16384 bytes is 4096 floats, or 2048 frames, and each frame
        // adds its first sample.
        size_t frames = out.channels > 0 ? done / sizeof(float) / static_cast<size_t>(out.channels) : 0;
        for (size_t i = 0; i < frames; ++i) out.samples.push_back(f[i * static_cast<size_t>(out.channels)]);
        // Checked after the copy, because the last read can return samples along with its end
        // code.
        if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
        if (rc != MPG123_OK) { out.samples.clear(); break; }
    }
    mpg123_delete(h);
    return out;
}

// No bounds check: the caller keeps x and y inside the picture. In one 94 wide, (18, 80) starts at
// byte (80 * 94 + 18) * 4 = 30152.
Rgba Picture::at(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// From (50.5, 50.5), 90 degrees and distance 30 give pixel (80, 50).
Rgba Picture::along(double cx, double cy, double degrees, double distance) const {
    const double a = degrees * 3.14159265358979323846 / 180;
    return at(static_cast<int>(std::floor(cx + distance * std::sin(a))), static_cast<int>(std::floor(cy - distance * std::cos(a))));
}

std::map<std::string, Picture> picturesOf(const std::map<std::string, std::vector<uint8_t>>& files) {
    std::map<std::string, Picture> out;
    for (const auto& [path, bytes] : files) {
        const std::string extension = extensionOf(path);
        if (extension != "png" && extension != "jpg" && extension != "jpeg") continue;
        Decoded d = decodePicture(bytes);
        auto xml = files.find(stripExtension(path) + ".xml");
        if (xml == files.end()) {
            // Names carry no folder, so a later path with the same name replaces the earlier
            // picture.
            out[assetName(path)] = {d.width, d.height, std::vector<uint8_t>(d.rgba.begin(), d.rgba.end())};
            continue;
        }
        pugi::xml_document doc;
        if (!doc.load_buffer(xml->second.data(), xml->second.size())) throw std::runtime_error(xml->first + " does not read");
        for (pugi::xml_node st : doc.document_element().children("SubTexture")) {
            Picture p{st.attribute("width").as_int(), st.attribute("height").as_int(), {}};
            const int x0 = st.attribute("x").as_int(), y0 = st.attribute("y").as_int();
            for (int y = y0; y < y0 + p.height; ++y) {
                const auto row = d.rgba.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * d.width + x0) * 4);
                p.rgba.insert(p.rgba.end(), row, row + static_cast<std::ptrdiff_t>(p.width) * 4);
            }
            out[st.attribute("name").as_string()] = std::move(p);
        }
    }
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

// The two texts are searched for separately, so they may match in different lines.
void expectProblems(const std::string& problems, std::string_view expected, std::string_view where) {
    if (expected.empty()) {
        EXPECT_EQ(problems, "");
        return;
    }
    EXPECT_NE(problems.find(expected), std::string::npos) << problems;
    EXPECT_NE(problems.find(where), std::string::npos) << problems;
}

} // namespace vantrel::mediagen::testing
