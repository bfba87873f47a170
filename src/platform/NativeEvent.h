#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::platform {

// Events of the host: the native stage, GPU surfaces and the application. These are not the
// engine's own events (those live in engine/events); the engine listens to these and translates.
struct NativeEvent {
    explicit NativeEvent(std::string t) : type(std::move(t)) {}
    virtual ~NativeEvent() = default;
    std::string type;
    void stopImmediatePropagation() { mStopped = true; }
    bool isImmediatePropagationStopped() const { return mStopped; }
private:
    bool mStopped = false;
};

struct NativeKeyboardEvent : NativeEvent {
    using NativeEvent::NativeEvent;
    uint32_t charCode = 0, keyCode = 0, keyLocation = 0;
    bool ctrlKey = false, altKey = false, shiftKey = false;
    void preventDefault() { mDefaultPrevented = true; }
    bool isDefaultPrevented() const { return mDefaultPrevented; }
private:
    bool mDefaultPrevented = false;
};

// "mouseDown", "mouseUp", "mouseMove"; positions in native pixels.
struct NativeMouseEvent : NativeEvent {
    using NativeEvent::NativeEvent;
    double stageX = 0, stageY = 0;
};

// "touchBegin", "touchMove", "touchEnd"; positions in native pixels.
struct NativeTouchEvent : NativeEvent {
    using NativeEvent::NativeEvent;
    double stageX = 0, stageY = 0;
    int touchPointID = 0;
    double pressure = 1.0, sizeX = 1.0, sizeY = 1.0;
    bool isPrimaryTouchPoint = false;
};

// "error" of a GPU surface.
struct NativeErrorEvent : NativeEvent {
    using NativeEvent::NativeEvent;
    int errorID = 0;
    std::string text;
};

// Listeners with priorities (higher first; equal priorities in registration order). A listener may
// be tied to an owner's lifetime (held weakly): once the owner is gone it is skipped and dropped.
// A dispatch allocates nothing once the dispatcher has dispatched at that depth before: the list it
// walks is a reused copy of shared handles.
class NativeEventDispatcher {
public:
    using Handler = std::function<void(NativeEvent&)>;
    using ListenerId = uint64_t;

    NativeEventDispatcher();
    virtual ~NativeEventDispatcher();
    NativeEventDispatcher(const NativeEventDispatcher&) = delete;
    NativeEventDispatcher& operator=(const NativeEventDispatcher&) = delete;

    ListenerId addEventListener(const std::string& type, Handler handler, int priority = 0,
                                std::weak_ptr<const void> owner = {});
    void removeEventListener(const std::string& type, ListenerId id);
    bool hasEventListener(const std::string& type) const;
    // Calls the listeners registered when the dispatch starts; one removed meanwhile is skipped.
    // An exception from a listener is logged and the dispatch goes on.
    void dispatchEvent(NativeEvent& event);

private:
    struct Entry {
        ListenerId id;
        int priority;
        std::shared_ptr<const Handler> handler;
        std::weak_ptr<const void> owner;
        bool weak;
        std::shared_ptr<bool> alive;
    };
    // Kept apart from the dispatcher so that a dispatch keeps it alive even when a listener
    // destroys the dispatcher.
    struct State {
        std::map<std::string, std::vector<Entry>> listeners;
        // One list per dispatch depth (a listener may dispatch again), reused from dispatch to
        // dispatch; a deque, so a deeper list never moves the ones in use.
        std::deque<std::vector<Entry>> snapshots;
        size_t depth = 0;
    };
    static void remove(State& state, const std::string& type, ListenerId id);

    std::shared_ptr<State> mState;
    ListenerId mNextId = 1;
};

} // namespace vantrel::platform
