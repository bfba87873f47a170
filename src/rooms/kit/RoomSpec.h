#pragma once
#include <span>
#include <string_view>

namespace vantrel {

// One file a room loads: its asset tracking name in the services and its path under the media folder
// ("./media/graphics/InGame/<path>").
struct RoomFile {
    std::string_view tracking{};
    std::string_view path{};
    // Kept files (a particle descriptor and its texture) stay loaded and tracked when the room exits.
    bool kept = false;
};

// Which room a screen records as the one to resume when it has been built.
enum class CurrentRoom {
    Own,                 // itself (rooms and close-ups)
    None,                // nothing (the opening sequences)
    ContainmentInterior, // the chamber (the ending's scenes)
};

// The part of a room that is data: its name and its files. Everything a room frees at exit follows
// from its files: a picture (.jpg, or a .png without a descriptor) is one texture, a .png with the
// .xml of the same name after it is a texture and an atlas, and every tracking name is cleared,
// except those of kept files.
//
//     constexpr RoomFile kFiles[] = {
//         {"lobby_01", "Lobby/lobby_bg.jpg"},
//         {"lobby_02", "Lobby/Lobby_Sprite_01.png"},
//         {"lobby_03", "Lobby/Lobby_Sprite_01.xml"},
//     };
//     constexpr RoomSpec kSpec{room::Lobby, kFiles};
struct RoomSpec {
    std::string_view name{};
    std::span<const RoomFile> files{};
    CurrentRoom current = CurrentRoom::Own;
};

} // namespace vantrel
