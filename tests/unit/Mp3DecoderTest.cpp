/*
 * Runs MP3 data through platform::Sound::fromMp3 and judges the result by length, pitch, on/off
 * pattern or error text. The tones are synthesized and encoded in memory, except for the Morse
 * ones, which are read from the install directory. The decoder is a static setting the cases
 * share, so the case that clears it must install it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/FileSoundAssets.h"
#include "Sound.h" // the media generator's tone synthesis and MP3 encoder
#include "services/PuzzleAnswers.h"
#include "platform/Sound.h"
#include "platform/sdl/Mpg123Decoder.h"

using namespace vantrel;

namespace {

std::vector<uint8_t> encodedTone(double seconds, double hz = 440) {
    return mediagen::encodeMp3(mediagen::synthesize({{seconds, true}}, hz, 0.5));
}

// A file that cannot be opened yields an empty vector, which fromMp3 then rejects by throwing.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One MP3 frame: 1152 samples at 44.1 kHz.
constexpr double kFrameMs = 1152 * 1000.0 / 44100;

} // namespace

TEST(Mp3Decoder, AToneReportsItsLengthWithinOneFrame) {
    ASSERT_TRUE(platform::Sound::hasMp3Decoder()) << "linking the SDL platform installs the decoder";
    for (double seconds : {1.0, 0.25}) {
        auto sound = platform::Sound::fromMp3(encodedTone(seconds));
        // MP3 holds whole frames, so padding can shift the length: kFrameMs is about 26.1, and one
        // second may read as roughly 974 to 1026 ms.
        EXPECT_NEAR(sound->length(), seconds * 1000, kFrameMs) << seconds << " s";
    }
}

TEST(Mp3Decoder, TheDecodedToneIsTheEncodedTone) {
    auto sound = platform::Sound::fromMp3(encodedTone(0.5, 441));
    const auto& s = sound->pcm()->samples;
    ASSERT_GT(s.size(), 2 * 4410u);
    // Count rising zero crossings over 0.1 s from 0.2 s on: 441 Hz gives 44.
    int crossings = 0;
    // Samples are interleaved left, right: frame i has its left value at 2 * i, and 2 * i - 2 is
    // the left value before it.
    for (size_t i = 8820; i < 8820 + 4410; ++i)
        if (s[2 * i - 2] < 0 && s[2 * i] >= 0) ++crossings;
    EXPECT_NEAR(crossings, 44, 1);
    EXPECT_EQ(s[2 * 9000], s[2 * 9000 + 1]) << "both sides carry the mono tone";
}

TEST(Mp3Decoder, BadBytesThrowWithAReason) {
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>(4096, 0), std::vector<uint8_t>{'I', 'D', '3', 4, 0}}) {
        try {
            platform::Sound::fromMp3(bytes);
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const std::runtime_error& e) {
            // Searching from position 0 only matches at the start, so this checks the prefix and
            // leaves the reason after it free.
            EXPECT_EQ(std::string(e.what()).rfind("Cannot decode MP3: ", 0), 0u) << e.what();
        }
    }
}

TEST(Mp3Decoder, WithoutAnInstalledDecoderTheFactorySaysSo) {
    platform::Sound::setMp3Decoder({});
    EXPECT_THROW(
        {
            try {
                platform::Sound::fromMp3(encodedTone(0.1));
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "No MP3 decoder is installed");
                throw;
            }
        },
        std::runtime_error);
    // Later cases in the same process need the decoder back; the EXPECT above does not abort, so
    // this runs even if it fails.
    platform::Mpg123Decoder::install();
    EXPECT_NO_THROW(platform::Sound::fromMp3(encodedTone(0.1)));
}

TEST(Mp3Decoder, TheStandInMorseTonesSpellThePushBoxCode) {
    // Each Morse tone carries two characters of the code: dots and dashes are read back from the
    // decoded sound's on and off stretches (0.1 s a unit).
    const auto dir = vantrel::testing::installDirectory() / "media/audio/SoundFX/Morse";
    const std::string code(answers::PushBoxCode);
    const std::pair<const char*, std::string> tones[] = {
        {"MorseOne.mp3", code.substr(0, 2)}, {"MorseTwo.mp3", code.substr(2, 2)}, {"MorseThree.mp3", code.substr(4, 2)}};
    for (const auto& [file, letters] : tones) {
        SCOPED_TRACE(file);
        auto sound = platform::Sound::fromMp3(readFile(dir / file));
        const auto& s = sound->pcm()->samples;
        const size_t window = 441; // 10 ms
        std::vector<bool> on;
        // The size counts both channels, hence the factor 2; an incomplete last window is dropped.
        for (size_t w = 0; (w + 1) * window * 2 <= s.size(); ++w) {
            double sum = 0;
            for (size_t i = w * window; i < (w + 1) * window; ++i) sum += double(s[2 * i]) * s[2 * i];
            on.push_back(std::sqrt(sum / window) > 3000);
        }
        std::string signs;
        for (size_t i = 0; i < on.size();) {
            size_t j = i;
            while (j < on.size() && on[j] == on[i]) ++j;
            // Ten windows make one unit, so a run of 10 gives 1.0, a dot, and a run of 30 gives
            // 3.0, a dash. Silence becomes a space only when it is longer than 2 units and lies
            // between tones.
            const double units = double(j - i) / 10.0;
            if (on[i]) signs += units < 2 ? "." : "-";
            else if (units > 2 && j < on.size() && i > 0) signs += " ";
            i = j;
        }
        EXPECT_EQ(signs, mediagen::morseCode(letters));
    }
}
