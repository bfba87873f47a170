#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/NativeEvent.h"
#include "platform/Platform.h"
#include "platform/fake/FakeContext3D.h"

namespace vantrel::platform {

// A host for tests: a Platform with a manual clock and a given native size, installed for the
// host's lifetime. Nothing happens by itself: a context request on the first GPU surface is only
// recorded until the test grants a context, and a frame passes only through advance().
class FakeHost {
public:
    struct ContextRequest {
        std::string renderMode, profile;
    };

    explicit FakeHost(int fullScreenWidth = 1024, int fullScreenHeight = 768, double startMs = 0.0);

    Platform& platform() { return *mPlatform; }
    ManualClock& clock() { return *mClock; }
    NativeStage& stage() { return mPlatform->stage(); }
    // The first GPU surface of the native stage.
    Stage3D& surface() { return *mPlatform->stage().stage3Ds().front(); }

    // Requests made on the first surface, in order.
    const std::vector<ContextRequest>& requests() const { return mRequests; }
    // Delivers a new fake context on the first surface ("context3DCreate") and returns it.
    std::shared_ptr<FakeContext3D> grantContext();
    // The context last granted (null before the first).
    std::shared_ptr<FakeContext3D> context() const { return mContext; }
    // The granted context is lost (driverInfo "Disposed"); grantContext() then plays the host's
    // re-creation.
    void loseContext();

    // Moves the clock by ms, delivers the sound completions posted by the mixer, runs the due
    // timers, then dispatches one "enterFrame" on the stage.
    void advance(double ms);

    // Native input on the stage, in native pixels.
    void mouse(const std::string& type, double x, double y);
    void touch(const std::string& type, int touchPointID, double x, double y, bool isPrimaryTouchPoint = false,
               double pressure = 1.0);
    // Dispatches a key event and returns it (so a test can check isDefaultPrevented()).
    NativeKeyboardEvent key(const std::string& type, uint32_t keyCode, uint32_t charCode = 0, bool ctrlKey = false,
                            bool altKey = false, bool shiftKey = false);

private:
    ManualClock* mClock;
    std::unique_ptr<Platform> mPlatform;
    std::vector<ContextRequest> mRequests;
    std::shared_ptr<FakeContext3D> mContext;
};

} // namespace vantrel::platform
