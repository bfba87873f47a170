/*
 * Starts the game: it works out the viewport from the full-screen size, sets the global engine
 * switches, builds and starts the engine, then sets the logical stage size. The constructor does
 * all of this, so the engine is already started when it returns.
 */
#include "game/Main.h"

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "platform/NativeStage.h"

namespace vantrel {

Main::Main(platform::NativeStage& nativeStage, std::string dataFolder) : myDataFolder(std::move(dataFolder)) {
    SetUpStage(nativeStage);
}

Main::~Main() = default;

// A listed width loses its bar at top and bottom: 1024 x 768 gives y = 64 and height 768 - 2 * 64
// = 640.
Rectangle Main::viewPortFor(int w, int h) {
    Rectangle viewPort(0, 0, w, h);
    struct Bar { int width; int y; };
    static constexpr Bar kBars[] = {{480, 16}, {960, 32}, {1024, 64}, {2048, 128}, {2732, 171}};
    for (const auto& bar : kBars) {
        if (w == bar.width) {
            viewPort.y = bar.y;
            viewPort.height = h - 2 * bar.y;
        }
    }
    return viewPort;
}

void Main::SetUpStage(platform::NativeStage& nativeStage) {
    auto viewPort = std::make_shared<Rectangle>(viewPortFor(nativeStage.fullScreenWidth(), nativeStage.fullScreenHeight()));
    Engine::setHandleLostContext(true);
    Engine::setMultitouchEnabled(true);
    // The factory holds its own copy of the folder, so it does not depend on this object.
    RootClass root{"Game", [folder = myDataFolder] {
                       return std::static_pointer_cast<EventDispatcher>(std::make_shared<Game>(folder));
                   }};
    myEngine = std::make_unique<Engine>(std::move(root), &nativeStage, viewPort, nullptr, "auto", "baselineConstrained");
    myEngine->setAntiAliasing(1);
    myEngine->start();
    myEngine->stage().setStageWidth(STAGE_WIDTH);
    myEngine->stage().setStageHeight(STAGE_HEIGHT);
}

} // namespace vantrel
