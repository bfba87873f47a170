/*
 * Decodes a whole MP3 from memory into 16-bit stereo samples at the mixer's rate. libmpg123 pulls
 * bytes through the two callbacks below, decode() gathers its output block by block, and
 * resample() runs once at the end if the stream's rate differs. Failures leave as exceptions, with
 * the handle freed on the way out. The decoder registers itself with Sound during static
 * initialisation.
 */
#include "platform/sdl/Mpg123Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/types.h>

#include "platform/Sound.h"

namespace vantrel::platform {

namespace {

// The bytes being decoded, read through mpg123's replaceable reader.
struct MemoryStream {
    const uint8_t* data;
    size_t size;
    // Stays between 0 and size, so that size - pos cannot wrap around.
    size_t pos;
};

ssize_t readMemory(void* handle, void* buffer, size_t count) {
    auto* s = static_cast<MemoryStream*>(handle);
    // At the end this is 0, which mpg123 takes as end of file.
    const size_t n = std::min(count, s->size - s->pos);
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    return ssize_t(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(handle);
    off_t base = 0;
    if (whence == SEEK_CUR) base = off_t(s->pos);
    else if (whence == SEEK_END) base = off_t(s->size);
    const off_t target = base + offset;
    // A target equal to size is valid and means the end; a refused seek leaves the position
    // unchanged.
    if (target < 0 || size_t(target) > s->size) return -1;
    s->pos = size_t(target);
    return target;
}

struct Handle {
    mpg123_handle* mh = nullptr;
    // Frees the handle on every way out of decode(), including the throws in fail().
    ~Handle() {
        if (mh) {
            mpg123_close(mh);
            mpg123_delete(mh);
        }
    }
};

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error("Cannot decode MP3: " + why); }

// Linear resampling of interleaved stereo to the mixer's rate.
std::vector<int16_t> resample(const std::vector<int16_t>& in, long rate) {
    const size_t inFrames = in.size() / 2;
    if (inFrames == 0) return {};
    // Input frames per output frame. At 22050 Hz it is 0.5, so 100 frames become 200.
    const double ratio = double(rate) / PcmData::SAMPLE_RATE;
    const auto outFrames = size_t(std::llround(double(inFrames) / ratio));
    std::vector<int16_t> out(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        const double src = double(i) * ratio;
        // With ratio 0.5, output frame 3 lies at 1.5: a = 1, b = 2, f = 0.5, the mean of both.
        // Clamping a and b makes the last input frame repeat instead of reading past the end.
        const auto a = std::min(size_t(src), inFrames - 1);
        const size_t b = std::min(a + 1, inFrames - 1);
        const double f = src - double(a);
        for (int c = 0; c < 2; ++c)
            out[i * 2 + c] = int16_t(std::lround(in[a * 2 + c] * (1.0 - f) + in[b * 2 + c] * f));
    }
    return out;
}

} // namespace

PcmData Mpg123Decoder::decode(const std::vector<uint8_t>& bytes) {
    static std::once_flag initOnce;
    // Library setup runs once even when several threads decode at the same time.
    std::call_once(initOnce, [] { mpg123_init(); });
    if (bytes.empty()) fail("no data");

    int err = MPG123_OK;
    Handle h;
    h.mh = mpg123_new(nullptr, &err);
    if (!h.mh) fail(mpg123_plain_strerror(err));
    mpg123_param(h.mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Every rate is accepted, always as 16-bit stereo (mono is doubled); other rates are
    // resampled below.
    mpg123_format_none(h.mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // With the formats cleared first, these are the only ones mpg123 may choose, which the check
    // on channels and encoding below confirms.
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(h.mh, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);

    // mpg123 keeps a pointer to this object, and the object points into bytes; both must last
    // until reading is over.
    MemoryStream stream{bytes.data(), bytes.size(), 0};
    if (mpg123_replace_reader_handle(h.mh, readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.mh, &stream) != MPG123_OK)
        fail(mpg123_strerror(h.mh));

    long rate = 0;
    int channels = 0, encoding = 0;
    // Finding the format makes mpg123 look for the first frame, so data without MPEG audio is
    // turned away here.
    if (mpg123_getformat(h.mh, &rate, &channels, &encoding) != MPG123_OK) fail("no MPEG audio frames found");
    if (channels != 2 || encoding != MPG123_ENC_SIGNED_16) fail("unexpected output format");

    std::vector<int16_t> samples;
    std::vector<unsigned char> buffer(mpg123_outblock(h.mh));
    for (;;) {
        size_t done = 0;
        err = mpg123_read(h.mh, buffer.data(), buffer.size(), &done);
        // Output is stored before err is examined, because a read may deliver its last samples
        // together with a status other than MPG123_OK.
        const size_t count = done / sizeof(int16_t);
        const size_t old = samples.size();
        samples.resize(old + count);
        std::memcpy(samples.data() + old, buffer.data(), count * sizeof(int16_t));
        if (err == MPG123_DONE) break;
        if (err == MPG123_NEW_FORMAT) {
            long r = 0;
            mpg123_getformat(h.mh, &r, &channels, &encoding);
            // A single rate is applied to all samples at the end, so a stream that switches rate
            // cannot be converted.
            if (r != rate) fail("the sample rate changes within the stream");
            continue;
        }
        if (err != MPG123_OK) fail(mpg123_strerror(h.mh));
    }
    // Fewer than two values do not make one stereo frame.
    if (samples.size() < 2) fail("no audio in the stream");

    PcmData pcm;
    pcm.samples = rate == PcmData::SAMPLE_RATE ? std::move(samples) : resample(samples, rate);
    return pcm;
}

void Mpg123Decoder::install() { Sound::setMp3Decoder(&Mpg123Decoder::decode); }

} // namespace vantrel::platform

// Linking the SDL platform library pulls this object in (see the build file), so its decoder is
// in place before main() without any call.
extern "C" {
// C linkage keeps the symbol's name unmangled, so a linker option can name it.
int vantrel_mpg123_decoder_anchor = 0;
}

namespace {
// The lambda runs for its side effect; the constant just gives static initialisation something to
// compute.
const bool kInstalled = [] {
    vantrel::platform::Mpg123Decoder::install();
    return true;
}();
} // namespace
