/*
 * Measures the frame rate over short intervals and shows it with memory use and draw calls as
 * three lines of text. Being added to the stage starts the enter-frame listener, each frame adds
 * to a count and a time sum, and update turns these into text once the interval has passed. The
 * draw count is not measured here: it has to be set from outside.
 */
#include "engine/core/StatsDisplay.h"

#include <cstdio>
#include <string>

#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "platform/System.h"

namespace vantrel {

namespace {

// One decimal below 100, none from 100 on, rounded to the nearest.
std::string figure(double value) {
    // The unrounded value picks the format, so 99.96 still shows as "100.0".
    char text[64];
    std::snprintf(text, sizeof text, value < 100 ? "%.1f" : "%.0f", value);
    return text;
}

} // namespace

StatsDisplay::StatsDisplay() {
    mBackground = std::make_shared<Quad>(50, 25, 0x000000, true);
    mTextField = std::make_shared<TextField>(48, 25, "", BitmapFont::MINI, BitmapFont::NATIVE_SIZE, 0xFFFFFF, false);
    mTextField->setX(2);
    mTextField->setHAlign("left");
    mTextField->setVAlign("top");

    addChild(mBackground);
    addChild(mTextField);
    setBlendMode(BlendMode::NONE);

    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &StatsDisplay::onAddedToStage));
    addEventListener(Event::REMOVED_FROM_STAGE, EventListener(this, &StatsDisplay::onRemovedFromStage));
}

StatsDisplay::~StatsDisplay() = default;

void StatsDisplay::onAddedToStage() {
    addEventListener(Event::ENTER_FRAME, EventListener(this, &StatsDisplay::onEnterFrame));
    // Starting from zero keeps figures of an earlier stay on the stage out of the first interval;
    // the update below then shows a rate of 0.
    mTotalTime = 0;
    mFrameCount = 0;
    update();
}

void StatsDisplay::onRemovedFromStage() {
    removeEventListener(Event::ENTER_FRAME, EventListener(this, &StatsDisplay::onEnterFrame));
}

void StatsDisplay::onEnterFrame(Event* event) {
    const double* passedTime = event->dataAs<double>();
    mTotalTime += passedTime ? *passedTime : 0.0;
    ++mFrameCount;
    if (mTotalTime > UPDATE_INTERVAL) {
        // Must come before the resets, because it divides these two sums: 31 frames in 0.52
        // seconds show as 59.6.
        update();
        mFrameCount = 0;
        mTotalTime = 0;
    }
}

void StatsDisplay::update() {
    mFps = mTotalTime > 0 ? mFrameCount / mTotalTime : 0;
    mMemory = platform::System::totalMemory() * 0.000000954;
    // The count excludes the display's own two draw calls once frames have been counted.
    const int drawCount = mTotalTime > 0 ? mDrawCount - 2 : mDrawCount;
    mTextField->setText("FPS: " + figure(mFps) + "\nMEM: " + figure(mMemory) + "\nDRW: " + std::to_string(drawCount));
}

void StatsDisplay::render(RenderSupport& support, double parentAlpha) {
    // Without this flush the box could join a batch begun by earlier objects, and the two calls
    // that update subtracts would no longer be its own.
    support.finishQuadBatch();
    Sprite::render(support, parentAlpha);
}

} // namespace vantrel
