#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class Event;
class Quad;
class TextField;

// A small overlay with the frame rate, the memory in use and the draw calls of the last frame, in
// the engine's "mini" font on a black box of 50 by 25 points. The engine object creates it on
// request (Engine::showStats), keeps it on top of the stage and reports every frame's draw count;
// the frame rate is measured from the "enterFrame" events it gets while it is on the stage, and the
// text is rewritten about every half second.
class StatsDisplay : public Sprite {
public:
    static constexpr double UPDATE_INTERVAL = 0.5;

    StatsDisplay();
    ~StatsDisplay() override;

    // Recomputes the figures and rewrites the text.
    void update();
    // Draws whatever was batched before it first, then itself.
    void render(RenderSupport& support, double parentAlpha) override;

    int drawCount() const { return mDrawCount; }
    void setDrawCount(int value) { mDrawCount = value; }
    double fps() const { return mFps; }
    void setFps(double value) { mFps = value; }
    double memory() const { return mMemory; }
    void setMemory(double value) { mMemory = value; }

    // The shown text.
    const TextField& textField() const { return *mTextField; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onEnterFrame(Event* event);

    std::shared_ptr<Quad> mBackground;
    std::shared_ptr<TextField> mTextField;
    int mFrameCount = 0;
    double mTotalTime = 0;
    double mFps = 0;
    double mMemory = 0;
    int mDrawCount = 0;
};

} // namespace vantrel
