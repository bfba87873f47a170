#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Morse.h"

namespace vantrel::mediagen {

constexpr int kSampleRate = 44100;

// A stretch of tone (on) or silence (off).
struct ToneSegment {
    double seconds = 0;
    bool on = true;
};

// Dots and dashes of the text: a dot is one unit of tone, a dash three; one unit of silence
// between the signs of a character, three between characters, seven between words. Letters,
// digits and spaces only; anything else fails with a message in `error`.
std::vector<ToneSegment> morseSegments(const std::string& text, double unit, std::string& error);

// Length and pitch derived from the file's name: effects 0.1 to 0.5 s, ambient loops 3 to 6 s,
// music 4 to 8 s; pitch on a semitone step from 220 Hz up to three octaves higher.
double durationForName(SoundClass soundClass, const std::string& name);
double pitchForName(const std::string& name);

// Mono samples in -1..1: a sine of `pitch` through every "on" segment, with short ramps so that
// nothing clicks. Segment boundaries fall on the nearest sample of their start time.
std::vector<float> synthesize(const std::vector<ToneSegment>& segments, double pitch, double amplitude);

// A constant-bit-rate stereo MP3 at kSampleRate carrying an encoder-delay tag, so that a
// decoder that honours it gives back exactly the samples given.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples);

} // namespace vantrel::mediagen
