/*
 * Turns a list of tone and silence segments into mono samples, and samples into the bytes of an
 * MP3. The segments can come from Morse text; a length and a pitch can be hashed from a file's
 * name, so the same name gives the same sound on every run. Nothing is kept between calls. Bad
 * Morse text comes back as a message, while the encoder's failures are thrown.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <lame/lame.h>

#include "Raster.h"

namespace vantrel::mediagen {

// Each gap is written before the sign that follows it, so the list ends on a tone and spaces at
// either end add nothing. With a unit of 0.1 s, "e t" gives 0.1 on, 0.7 off, 0.3 on.
std::vector<ToneSegment> morseSegments(const std::string& text, double unit, std::string& error) {
    std::vector<ToneSegment> out;
    bool pendingGap = false, pendingWord = false;
    for (char raw : text) {
        if (raw == ' ') {
            pendingWord = !out.empty();
            continue;
        }
        const char* sign = morseSign(raw);
        if (!sign) {
            error = std::string("Morse has no sign for '") + raw + "' (letters, digits and spaces only)";
            return {};
        }
        // The word gap takes the place of the letter gap instead of adding to it, and several
        // spaces in a row still give one.
        if (pendingWord) out.push_back({7 * unit, false});
        else if (pendingGap) out.push_back({3 * unit, false});
        pendingWord = false;
        bool first = true;
        for (const char* s = sign; *s; ++s) {
            if (!first) out.push_back({unit, false});
            out.push_back({(*s == '-' ? 3 : 1) * unit, true});
            first = false;
        }
        pendingGap = true;
    }
    if (out.empty()) error = "the Morse text is empty";
    return out;
}

double durationForName(SoundClass soundClass, const std::string& name) {
    uint32_t h = nameHash(name);
    switch (soundClass) {
    // The remainder runs from 0 to 40 hundredths: a hash of 100 leaves 18, so 0.28 s.
    case SoundClass::Effect: return 0.10 + static_cast<double>(h % 41) * 0.01;
    case SoundClass::Ambient: return 3.0 + static_cast<double>(h % 4);
    case SoundClass::Music: return 4.0 + static_cast<double>(h % 5);
    }
    return 1.0;
}

double pitchForName(const std::string& name) {
    uint32_t h = nameHash(name);
    // Steps run from 0 to 35: step 12 is 440 Hz, and step 35 about 1661 Hz.
    return 220.0 * std::pow(2.0, static_cast<double>((h >> 8) % 36) / 12.0);
}

std::vector<float> synthesize(const std::vector<ToneSegment>& segments, double pitch, double amplitude) {
    std::vector<float> out;
    double t = 0;
    for (const auto& seg : segments) {
        // Both ends are rounded from the running time, not from each segment's length, so rounding
        // errors do not add up: three segments of 0.0101 s end at samples 445, 891 and 1336, where
        // rounded lengths would end at 1335.
        auto begin = static_cast<size_t>(std::llround(t * kSampleRate));
        t += seg.seconds;
        auto end = static_cast<size_t>(std::llround(t * kSampleRate));
        out.resize(end, 0.0f);
        if (!seg.on) continue;
        const size_t n = end - begin;
        // 5 ms is 220 samples; a tone too short for two such ramps gives half its length to each,
        // so they do not overlap.
        const size_t ramp = std::min<size_t>(static_cast<size_t>(0.005 * kSampleRate), n / 2);
        for (size_t i = 0; i < n; ++i) {
            double env = 1.0;
            if (ramp > 0 && i < ramp) env = static_cast<double>(i) / static_cast<double>(ramp);
            else if (ramp > 0 && n - 1 - i < ramp) env = static_cast<double>(n - 1 - i) / static_cast<double>(ramp);
            double phase = 2.0 * M_PI * pitch * static_cast<double>(begin + i) / kSampleRate;
            out[begin + i] = static_cast<float>(amplitude * env * std::sin(phase));
        }
    }
    return out;
}

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples) {
    lame_t lame = lame_init();
    if (!lame) throw std::runtime_error("cannot start the MP3 encoder");
    struct Closer { lame_t l; ~Closer() { lame_close(l); } } closer{lame};
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_brate(lame, 96);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1); // the info frame carries the encoder delay and padding
    // An ID3 tag in front would move the first frame away from the start of the output, where the
    // info tag is copied at the end.
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) throw std::runtime_error("the MP3 encoder refused its settings");

    std::vector<uint8_t> out;
    std::vector<unsigned char> buffer;
    const size_t chunk = 8192;
    for (size_t pos = 0; pos < samples.size(); pos += chunk) {
        size_t n = std::min(chunk, samples.size() - pos);
        // LAME's worst case for n samples, a quarter more than n and 7200 bytes: 17440 for a full
        // chunk.
        buffer.resize(n * 5 / 4 + 7200);
        int written = lame_encode_buffer_ieee_float(lame, samples.data() + pos, samples.data() + pos, static_cast<int>(n),
                                                    buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) throw std::runtime_error("MP3 encoding failed (" + std::to_string(written) + ")");
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    buffer.resize(7200);
    int written = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) throw std::runtime_error("MP3 encoding failed at the end (" + std::to_string(written) + ")");
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);

    // The first frame was held free for the info tag; fill it now that the length is known.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
    return out;
}

} // namespace vantrel::mediagen
