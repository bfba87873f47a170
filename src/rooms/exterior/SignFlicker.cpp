#include "rooms/exterior/SignFlicker.h"

#include <array>

#include "engine/display/MovieClip.h"
#include "screens/common/ScreenParts.h"

namespace vantrel::sign_flicker {

namespace {

// Frames 1 to 17: the seconds each is shown; the odd ones are steady, the even ones flash.
constexpr std::array<double, 17> kSeconds = {2,    0.05, 0.05, 0.05, 1.5,  0.05, 0.05, 0.05, 1,
                                             0.05, 0.05, 0.05, 3.5,  0.05, 0.05, 0.05, 5};
// The frames where a burst begins: the sparks sound there.
constexpr int kSparkFrames[] = {2, 6, 10, 14};

} // namespace

void addFrames(MovieClip& clip, const AssetManager& assets, const std::string& steady, const std::string& flash) {
    const auto steadyTexture = textureOf(assets, steady);
    const auto flashTexture = textureOf(assets, flash);
    for (int index = 1; index <= static_cast<int>(kSeconds.size()); ++index)
        clip.addFrameAt(index, index % 2 ? steadyTexture : flashTexture, nullptr, kSeconds[size_t(index - 1)]);
}

void onBursts(MovieClip& clip, const std::function<void()>& spark) {
    for (int frame : kSparkFrames) clip.setFrameAction(frame, spark);
}

} // namespace vantrel::sign_flicker
