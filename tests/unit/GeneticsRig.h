#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/sound/Music.h"
#include "services/sound/SoundManager.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

// Play in the genetics wing. The lab and the microscope are doubles where they are not built: walks
// there end in a room that shows nothing.
struct GeneticsRig : RoomPlayRig {
    GeneticsRig() : RoomPlayRig({room::Lab, room::GeneticsRoomMicroscope}) {}

    // Opens play in the room on these records (with that track playing, if one is given); the scene
    // clock starts when the room is built.
    template <class R>
    R* openTimed(std::string_view name, const std::string& records = "{}", const char* playing = nullptr) {
        openIn(name, records, [this, name, playing] {
            if (playing) game->MusicObj->currentSong = playing;
            builtRoom(name);
        });
        return current<R>();
    }
    // Opens play in the room with a track playing (visits write nothing for the music), once the
    // black has lifted.
    void openUnderMusic(std::string_view name, const std::string& records = "{}") {
        openIn(name, records, [this] { game->MusicObj->currentSong = "JamLoop"; });
        untilFadedIn();
    }
    // Runs until play's black has lifted (it swallows touches).
    void untilFadedIn() {
        for (int i = 0; i < 200 && blackedOut(); ++i) step(16);
    }
    // Builds the room anew on the store as it is now, the clock starting with it.
    template <class R>
    R* reenterTimed(std::string_view name) {
        play->UnloadScene(true);
        play->LoadScene(std::string(name));
        builtRoom(name);
        return current<R>();
    }
    // Runs until the walk under way has ended; the room it led to.
    std::string walkEnds() {
        arrive();
        return currentName();
    }
    // Replaces a room's record.
    void setRecord(std::string_view name, const std::string& json) {
        store().set(std::string(name), saveValueFromJson(json));
    }
    bool recordIs(std::string_view name, const std::string& json) const {
        return record(name).deepEquals(saveValueFromJson(json));
    }

    // ---- music ----
    std::optional<std::string> song() const { return game->MusicObj->currentSong; }
    // Stops the current track and forgets it, as its end would.
    void silence() {
        if (auto id = song()) game->MusicObj->soundManager->stopSound(*id);
        game->MusicObj->currentSong.reset();
    }
    // Runs (at most `seconds`, on the scene clock) until a track is current.
    std::optional<std::string> songWithin(double seconds) {
        for (double t = 0; t < seconds && !song(); t += 0.016) runTo(sceneTime + 0.016);
        return song();
    }

    static constexpr Point kBack{740, 40};
};

} // namespace vantrel::testing
