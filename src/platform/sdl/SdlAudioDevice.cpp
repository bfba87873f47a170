/*
 * Opens SDL's default audio device and lets its callback pull samples from the mixer, or falls
 * back to a clock-driven device that update() advances. Exactly one of mDevice and mSilent is set
 * after construction.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <utility>

#include "platform/Log.h"
#include "platform/sdl/AlsaMessages.h"

namespace vantrel::platform {

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<AudioMixer> mixer, const Clock& clock) : mMixer(std::move(mixer)) {
    routeAlsaMessagesToDebug();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mError = SDL_GetError();
    } else {
        mSubsystem = true;
        SDL_AudioSpec want{};
        want.freq = AudioMixer::SAMPLE_RATE;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::callback;
        // SDL gets a raw pointer; mMixer keeps the mixer alive for as long as the device may call
        // back.
        want.userdata = mMixer.get();
        SDL_AudioSpec have{};
        // SDL converts to whatever the hardware wants.
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (mDevice == 0) {
            mError = SDL_GetError();
        } else {
            const char* name = SDL_GetCurrentAudioDriver();
            mDriver = name ? name : "";
            // SDL opens devices paused, so callbacks start here.
            SDL_PauseAudioDevice(mDevice, 0);
        }
    }
    // Reached with either failure; the subsystem is released only if it had started.
    if (mDevice == 0) {
        if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mSubsystem = false;
        log("[Platform] No audio device (" + mError + "); the game runs without sound");
        mSilent = std::make_unique<ClockAudioDevice>(mMixer, clock);
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callbacks before the mixer reference goes.
    if (mDevice != 0) SDL_CloseAudioDevice(mDevice);
    if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::update() {
    if (mSilent) mSilent->update();
}

void SDLCALL SdlAudioDevice::callback(void* userdata, Uint8* stream, int len) {
    // A stereo float frame is 8 bytes, so 8192 bytes ask for 1024 frames.
    static_cast<AudioMixer*>(userdata)->mix(reinterpret_cast<float*>(stream), size_t(len) / (2 * sizeof(float)));
}

} // namespace vantrel::platform
