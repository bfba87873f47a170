#pragma once
#include <set>
#include <string>

namespace vantrel {

class SoundManager;

// What a sound family does with a sound that was never added (a missing or unreadable file, or an
// effect asked for before the effects have loaded): the call is logged once per id and does
// nothing, so a missing file never stops the game.
class MissingSounds {
public:
    // Whether the manager has a sound under id. When it has not, `call` (what was asked: "played",
    // "resumed") is logged, unless something was logged for the id already.
    bool available(const SoundManager& manager, const std::string& id, const char* call);
    // The sound of id could not be made from `file`: logged the first time for that id; calls on
    // the id are not logged after it.
    void fileMissing(const std::string& id, const std::string& what, const std::string& file);

private:
    std::set<std::string> mCallsReported;
    std::set<std::string> mFilesReported;
};

} // namespace vantrel
