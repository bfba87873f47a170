#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/NativeDisplay.h"
#include "platform/NativeEvent.h"
#include "platform/Stage3D.h"

namespace vantrel::platform {

// The host's stage: the window. Its size is the full-screen size (--screen WxH). Events:
// "enterFrame" once per frame; "resize"; "keyDown"/"keyUp" (NativeKeyboardEvent); "mouseLeave";
// "touchBegin"/"touchMove"/"touchEnd" (NativeTouchEvent); "mouseDown"/"mouseUp"/"mouseMove"
// (NativeMouseEvent).
class NativeStage : public NativeEventDispatcher {
public:
    NativeStage(int fullScreenWidth, int fullScreenHeight);

    int fullScreenWidth() const { return mFullScreenWidth; }
    int fullScreenHeight() const { return mFullScreenHeight; }
    int stageWidth() const { return mStageWidth; }
    int stageHeight() const { return mStageHeight; }
    // Host side: the window changed size (dispatches "resize").
    void resize(int width, int height);

    // Black, as the black-outs and the main menu's backdrop: what shows where nothing is drawn yet
    // (around the company plate, between one screen and the next).
    uint32_t color = 0x000000;
    std::string scaleMode = "showAll";
    std::string align = "";
    // Present where the host reports one.
    double contentsScaleFactor = 1.0;

    std::vector<std::shared_ptr<Stage3D>>& stage3Ds() { return mStage3Ds; }
    // The native display list drawn over the GPU picture.
    NativeSprite& displayList() { return mDisplayList; }

private:
    int mFullScreenWidth, mFullScreenHeight;
    int mStageWidth, mStageHeight;
    std::vector<std::shared_ptr<Stage3D>> mStage3Ds;
    NativeSprite mDisplayList;
};

} // namespace vantrel::platform
