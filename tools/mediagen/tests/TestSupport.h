#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Generator.h"
#include "Raster.h"

namespace vantrel::mediagen::testing {

// Keeps generated files in memory.
class MemorySink : public Sink {
public:
    void write(const std::string& relPath, const std::vector<uint8_t>& bytes, uint64_t) override { files[relPath] = bytes; }
    std::map<std::string, std::vector<uint8_t>> files;
};

using Files = std::map<std::string, std::vector<uint8_t>>;

// The file at a path among files (made or read), or none (a failure of the test).
const std::vector<uint8_t>& file(const Files& files, const std::string& path);
inline const std::vector<uint8_t>& file(const MemorySink& sink, const std::string& path) { return file(sink.files, path); }

// Width, height and RGBA pixels of a PNG or JPEG, as the decoder left them (not copied: sheets are
// large); 0 width when it does not decode.
struct Decoded {
    int width = 0, height = 0;
    std::shared_ptr<const uint8_t> pixels;
    std::span<const uint8_t> rgba;
};
Decoded decodePicture(const std::vector<uint8_t>& bytes);

// Decodes an MP3 to mono samples (left channel) and its sample rate; empty when it fails.
struct DecodedSound {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;
};
DecodedSound decodeMp3(const std::vector<uint8_t>& bytes);

// A picture cut out of a generated sheet or loose file.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba at(int x, int y) const;
    // The pixel `distance` from (cx, cy) in the direction `degrees` clockwise from up.
    Rgba along(double cx, double cy, double degrees, double distance) const;
};
// Every loose picture and every sheet's sub-texture among the files, by name.
std::map<std::string, Picture> picturesOf(const std::map<std::string, std::vector<uint8_t>>& files);

Manifest parse(const std::string& json, const std::string& source = "screen.json");
std::string joined(const std::vector<std::string>& lines);
// The problems a manifest gave: none when `expected` is empty, else one saying it and naming `where`.
void expectProblems(const std::string& problems, std::string_view expected, std::string_view where);

} // namespace vantrel::mediagen::testing
