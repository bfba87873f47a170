#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

class EventDispatcher;

// The engine's event record. Events are delivered synchronously; dispatchEventWith and
// broadcastEventWith take theirs from a pool, so a listener must not keep such an event beyond its call.
class Event {
public:
    static inline const std::string ADDED = "added";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string REMOVED = "removed";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string TRIGGERED = "triggered";
    static inline const std::string FLATTEN = "flatten";
    static inline const std::string RESIZE = "resize";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string CONTEXT3D_CREATE = "context3DCreate";
    static inline const std::string ROOT_CREATED = "rootCreated";
    static inline const std::string REMOVE_FROM_JUGGLER = "removeFromJuggler";
    static inline const std::string TEXTURES_RESTORED = "texturesRestored";
    static inline const std::string CHANGE = "change";
    static inline const std::string CANCEL = "cancel";
    static inline const std::string SCROLL = "scroll";
    static inline const std::string OPEN = "open";
    static inline const std::string CLOSE = "close";
    static inline const std::string SELECT = "select";
    // Extra names, kept free for loaders and later issues.
    static inline const std::string IO_ERROR = "ioError";
    static inline const std::string SECURITY_ERROR = "securityError";
    static inline const std::string PARSE_ERROR = "parseError";
    static inline const std::string FATAL_ERROR = "fatalError";
    static inline const std::string READY = "ready";

    explicit Event(const std::string& type, bool bubbles = false, std::any data = {});
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The listeners of the current object still run, but no further object of the bubble chain.
    void stopPropagation() { mStopsPropagation = true; }
    // No further listener runs, on this object or beyond.
    void stopImmediatePropagation() { mStopsPropagation = mStopsImmediatePropagation = true; }

    // `[ClassName type="..." bubbles=true|false]`
    std::string toString() const;
    // The class name without package, used by toString ("Event", "KeyboardEvent", ...).
    virtual std::string className() const { return "Event"; }

    bool bubbles() const { return mBubbles; }
    EventDispatcher* target() const { return mTarget; }
    EventDispatcher* currentTarget() const { return mCurrentTarget; }
    const std::string& type() const { return mType; }
    const std::any& data() const { return mData; }

    // The target as a given class (dynamic_cast), or null.
    template <class T>
    T* targetAs() const { return dynamic_cast<T*>(mTarget); }
    template <class T>
    T* currentTargetAs() const { return dynamic_cast<T*>(mCurrentTarget); }
    // The data as T, or null when it holds something else.
    template <class T>
    const T* dataAs() const { return std::any_cast<T>(&mData); }

    // Engine-internal.
    void setTarget(EventDispatcher* value) { mTarget = value; }
    void setCurrentTarget(EventDispatcher* value) { mCurrentTarget = value; }
    void setData(std::any value) { mData = std::move(value); }
    bool stopsPropagation() const { return mStopsPropagation; }
    bool stopsImmediatePropagation() const { return mStopsImmediatePropagation; }
    // Sets type, bubbles and data; clears targets and stop flags; returns the event.
    Event* reset(const std::string& type, bool bubbles = false, std::any data = {});

    // Engine-internal pool: the most recently returned event, reset, or a new one.
    static std::unique_ptr<Event> fromPool(const std::string& type, bool bubbles = false, std::any data = {});
    // Clears data, target and current target and keeps the event for reuse. Only plain Events.
    static void toPool(std::unique_ptr<Event> event);
    static size_t poolSize();

private:
    EventDispatcher* mTarget = nullptr;
    EventDispatcher* mCurrentTarget = nullptr;
    std::string mType;
    bool mBubbles;
    bool mStopsPropagation = false;
    bool mStopsImmediatePropagation = false;
    std::any mData;
};

} // namespace vantrel
