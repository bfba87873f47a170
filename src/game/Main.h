#pragma once
#include <memory>
#include <string>

#include "engine/geom/Rectangle.h"
#include "services/Services.h"

namespace vantrel::platform {
class NativeStage;
}

namespace vantrel {

class Engine;

// The entry object: picks the viewport for the screen, sets the engine-wide switches, creates
// and starts the engine with the game's root class and fixes the logical stage at 800 x 512.
class Main {
public:
    static constexpr int STAGE_WIDTH = Services::STAGE_WIDTH;
    static constexpr int STAGE_HEIGHT = Services::STAGE_HEIGHT;

    // dataFolder is handed to the root `Game` for its saved game (empty: kept in memory).
    explicit Main(platform::NativeStage& nativeStage, std::string dataFolder = {});
    ~Main();

    // The viewport for a screen of W x H pixels: the whole screen, or for the five widths that
    // need it the full width with the height shortened and centred between two equal bars.
    static Rectangle viewPortFor(int fullScreenWidth, int fullScreenHeight);

    Engine& engine() { return *myEngine; }

private:
    void SetUpStage(platform::NativeStage& nativeStage);
    std::string myDataFolder;
    std::unique_ptr<Engine> myEngine;
};

} // namespace vantrel
