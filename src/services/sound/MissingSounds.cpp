/*
 * Guards calls on absent sounds and limits the log to one message per id of each sort.
 */
#include "services/sound/MissingSounds.h"

#include "platform/Log.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

bool MissingSounds::available(const SoundManager& manager, const std::string& id, const char* call) {
    if (manager.soundIsAdded(id)) return true;
    // The insert reports true only for a new id, so repeated calls stay quiet.
    if (mCallsReported.insert(id).second)
        platform::log("[Sound] \"" + id + "\" is not in the sound manager (not loaded, or its file is missing): not " +
                      call);
    return false;
}

void MissingSounds::fileMissing(const std::string& id, const std::string& what, const std::string& file) {
    // Marking the id here silences later messages from available().
    mCallsReported.insert(id);
    if (mFilesReported.insert(id).second)
        platform::log("[Sound] No sound for the " + what + " \"" + id + "\" (" + file +
                      " is missing or unreadable): it stays silent");
}

} // namespace vantrel
