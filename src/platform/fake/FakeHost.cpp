/*
 * Drives a Platform by hand: tests grant or lose the GPU context, move time and send input. The
 * constructor hooks the first surface so that context requests are only stored, and grantContext
 * answers them when the test chooses. Input methods fill in a native event and dispatch it on the
 * stage at once.
 */
#include "platform/fake/FakeHost.h"

namespace vantrel::platform {

FakeHost::FakeHost(int w, int h, double startMs) {
    auto clock = std::make_unique<ManualClock>(startMs);
    // Taken before std::move empties the unique_ptr.
    mClock = clock.get();
    mPlatform = std::make_unique<Platform>(std::move(clock), w, h);
    // The handler captures this, so the host must stay at its address.
    surface().setRequestHandler([this](Stage3D&, const std::string& renderMode, const std::string& profile) {
        mRequests.push_back({renderMode, profile});
    });
}

std::shared_ptr<FakeContext3D> FakeHost::grantContext() {
    // Stored before delivery, so context() already returns the new one during deliverContext.
    mContext = std::make_shared<FakeContext3D>();
    surface().deliverContext(mContext);
    return mContext;
}

void FakeHost::loseContext() {
    if (mContext) mContext->loseContext();
}

void FakeHost::advance(double ms) {
    // Time moves first so that runDue sees the new time. However large ms is, one frame event
    // follows.
    mClock->advance(ms);
    mPlatform->audio().deliverCompletions();
    mPlatform->timers().runDue();
    NativeEvent e("enterFrame");
    stage().dispatchEvent(e);
}

void FakeHost::mouse(const std::string& type, double x, double y) {
    NativeMouseEvent e(type);
    e.stageX = x;
    e.stageY = y;
    stage().dispatchEvent(e);
}

void FakeHost::touch(const std::string& type, int id, double x, double y, bool primary, double pressure) {
    NativeTouchEvent e(type);
    e.stageX = x;
    e.stageY = y;
    e.touchPointID = id;
    e.isPrimaryTouchPoint = primary;
    e.pressure = pressure;
    stage().dispatchEvent(e);
}

NativeKeyboardEvent FakeHost::key(const std::string& type, uint32_t keyCode, uint32_t charCode, bool ctrl, bool alt,
                                  bool shift) {
    NativeKeyboardEvent e(type);
    e.keyCode = keyCode;
    e.charCode = charCode;
    e.ctrlKey = ctrl;
    e.altKey = alt;
    e.shiftKey = shift;
    stage().dispatchEvent(e);
    return e;
}

} // namespace vantrel::platform
