#pragma once
#include <cstdint>

#include "engine/events/Event.h"

namespace vantrel {

// A key event of the native stage, never bubbling; its data is the key code.
class KeyboardEvent : public Event {
public:
    static inline const std::string KEY_UP = "keyUp";
    static inline const std::string KEY_DOWN = "keyDown";

    explicit KeyboardEvent(const std::string& type, uint32_t charCode = 0, uint32_t keyCode = 0,
                           uint32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                           bool shiftKey = false)
        : Event(type, false, keyCode), mCharCode(charCode), mKeyCode(keyCode), mKeyLocation(keyLocation),
          mAltKey(altKey), mCtrlKey(ctrlKey), mShiftKey(shiftKey) {}

    // The engine object passes this back to the platform's event.
    void preventDefault() { mIsDefaultPrevented = true; }
    bool isDefaultPrevented() const { return mIsDefaultPrevented; }

    uint32_t charCode() const { return mCharCode; }
    uint32_t keyCode() const { return mKeyCode; }
    uint32_t keyLocation() const { return mKeyLocation; }
    bool altKey() const { return mAltKey; }
    bool ctrlKey() const { return mCtrlKey; }
    bool shiftKey() const { return mShiftKey; }
    std::string className() const override { return "KeyboardEvent"; }

private:
    uint32_t mCharCode, mKeyCode, mKeyLocation;
    bool mAltKey, mCtrlKey, mShiftKey;
    bool mIsDefaultPrevented = false;
};

} // namespace vantrel
