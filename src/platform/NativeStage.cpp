/*
 * Starts the stage at its full-screen size with one Stage3D; a resize stores the new size before
 * dispatching, so listeners already read it.
 */
#include "platform/NativeStage.h"

namespace vantrel::platform {

NativeStage::NativeStage(int w, int h)
    : mFullScreenWidth(w), mFullScreenHeight(h), mStageWidth(w), mStageHeight(h) {
    mStage3Ds.push_back(std::make_shared<Stage3D>());
}

void NativeStage::resize(int width, int height) {
    mStageWidth = width;
    mStageHeight = height;
    NativeEvent e("resize");
    dispatchEvent(e);
}

} // namespace vantrel::platform
