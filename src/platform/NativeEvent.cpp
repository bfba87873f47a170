/*
 * Registers listeners by event type and calls them through per-depth copies of the list. Adding
 * keeps the list sorted, and dispatch copies it before the first call, so listeners may add,
 * remove or dispatch again while it runs. A removal reaches running copies through a flag shared
 * by all copies of an entry.
 */
#include "platform/NativeEvent.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace vantrel::platform {

NativeEventDispatcher::NativeEventDispatcher() : mState(std::make_shared<State>()) {}

NativeEventDispatcher::~NativeEventDispatcher() = default;

NativeEventDispatcher::ListenerId NativeEventDispatcher::addEventListener(
    const std::string& type, Handler handler, int priority, std::weak_ptr<const void> owner) {
    // A default-constructed handle owns nothing: such a listener is held strongly.
    const std::weak_ptr<const void> none;
    // An empty handle orders the same as another empty one, while an expired owner still differs,
    // so a listener whose owner is already gone counts as weak and is dropped at dispatch.
    const bool weak = owner.owner_before(none) || none.owner_before(owner);
    auto& list = mState->listeners[type];
    // Stops at the first strictly lower priority: with 5, 0, 0 registered, a new 3 goes second and
    // a new 0 goes last.
    auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.priority < priority; });
    ListenerId id = mNextId++;
    list.insert(pos, Entry{id, priority, std::make_shared<const Handler>(std::move(handler)), std::move(owner), weak,
                           std::make_shared<bool>(true)});
    return id;
}

void NativeEventDispatcher::removeEventListener(const std::string& type, ListenerId id) { remove(*mState, type, id); }

void NativeEventDispatcher::remove(State& state, const std::string& type, ListenerId id) {
    auto it = state.listeners.find(type);
    if (it == state.listeners.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if (e->id == id) {
            *e->alive = false;
            list.erase(e);
            return;
        }
    }
}

bool NativeEventDispatcher::hasEventListener(const std::string& type) const {
    auto it = mState->listeners.find(type);
    return it != mState->listeners.end() && !it->second.empty();
}

void NativeEventDispatcher::dispatchEvent(NativeEvent& event) {
    const std::shared_ptr<State> state = mState;
    auto it = state->listeners.find(event.type);
    if (it == state->listeners.end() || it->second.empty()) return;
    if (state->snapshots.size() <= state->depth) state->snapshots.emplace_back();
    std::vector<Entry>& snapshot = state->snapshots[state->depth];
    // A listener added during the loop is not in this copy and first runs in a later dispatch.
    snapshot.assign(it->second.begin(), it->second.end());
    ++state->depth;
    for (const Entry& e : snapshot) {
        if (!*e.alive) continue;
        if (e.weak && e.owner.expired()) {
            // Erases from the registered list, not from the snapshot being walked, so the loop's
            // iterators stay valid.
            remove(*state, event.type, e.id);
            continue;
        }
        auto keep = e.owner.lock(); // the owner stays alive for the call
        try {
            (*e.handler)(event);
        } catch (const std::exception& ex) {
            log(std::string("[Platform] Uncaught error in '") + event.type + "' listener: " + ex.what());
        } catch (...) {
            log(std::string("[Platform] Uncaught error in '") + event.type + "' listener");
        }
        // The flag is never cleared, so an event object dispatched again stops after its first
        // live listener.
        if (event.isImmediatePropagationStopped()) break;
    }
    --state->depth;
    // The copy keeps the capacity, not the listeners: nothing stays alive through it.
    snapshot.clear();
}

} // namespace vantrel::platform
