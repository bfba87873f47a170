#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/AudioMixer.h"
#include "platform/ClockAudioDevice.h"
#include "platform/Clock.h"

namespace vantrel::platform {

// The sound output: the mixer feeds SDL's audio device from SDL's audio thread. When no device can
// be opened (no sound card, no driver) it logs one line and the mixer runs silently on the clock
// instead, so the game behaves the same without being heard.
class SdlAudioDevice {
public:
    SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, const Clock& clock);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Whether SDL's device is open (false: silent, driven by the clock).
    bool isOpen() const { return mDevice != 0; }
    // SDL's audio driver in use, or why there is none.
    const std::string& driver() const { return mDriver; }
    const std::string& error() const { return mError; }

    // Main thread, once a frame: advances the silent output; nothing to do with a real device.
    void update();

private:
    static void SDLCALL callback(void* userdata, Uint8* stream, int len);

    std::shared_ptr<AudioMixer> mMixer;
    SDL_AudioDeviceID mDevice = 0;
    bool mSubsystem = false;
    std::string mDriver;
    std::string mError;
    std::unique_ptr<ClockAudioDevice> mSilent;
};

} // namespace vantrel::platform
