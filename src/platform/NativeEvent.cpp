#include "platform/NativeEvent.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace vantrel::platform {

NativeEventDispatcher::ListenerId NativeEventDispatcher::addEventListener(
    const std::string& type, Handler handler, int priority, std::weak_ptr<const void> owner) {
    // A default-constructed handle owns nothing: such a listener is held strongly.
    const std::weak_ptr<const void> none;
    const bool weak = owner.owner_before(none) || none.owner_before(owner);
    auto& list = mListeners[type];
    auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.priority < priority; });
    ListenerId id = mNextId++;
    list.insert(pos, Entry{id, priority, std::move(handler), std::move(owner), weak, std::make_shared<bool>(true)});
    return id;
}

void NativeEventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = mListeners.find(type);
    if (it == mListeners.end()) return;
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
    auto it = mListeners.find(type);
    return it != mListeners.end() && !it->second.empty();
}

void NativeEventDispatcher::dispatchEvent(NativeEvent& event) {
    auto it = mListeners.find(event.type);
    if (it == mListeners.end()) return;
    std::vector<Entry> snapshot = it->second;
    for (auto& e : snapshot) {
        if (!*e.alive) continue;
        if (e.weak && e.owner.expired()) {
            removeEventListener(event.type, e.id);
            continue;
        }
        auto keep = e.owner.lock(); // the owner stays alive for the call
        try {
            e.handler(event);
        } catch (const std::exception& ex) {
            log(std::string("[Platform] Uncaught error in '") + event.type + "' listener: " + ex.what());
        } catch (...) {
            log(std::string("[Platform] Uncaught error in '") + event.type + "' listener");
        }
        if (event.isImmediatePropagationStopped()) break;
    }
}

} // namespace vantrel::platform
