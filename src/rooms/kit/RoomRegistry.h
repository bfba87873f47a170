#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class AssetManager;
class Room;
class Services;

// Which screens the switcher can build, by name: the saved "CurrentRoomClass" is resumed through it,
// and walks name their target through it. Every name of the building is known (`RoomNames.h`); a
// name is loadable once its room is registered. A saved name that is unknown, a cinematic, or not
// loadable is not resumed.
class RoomRegistry {
public:
    using Factory = std::function<std::shared_ptr<Room>(std::shared_ptr<AssetManager>, Services&)>;

    // The factory of a room class R (constructed from the shared assets and the services).
    template <class R>
    static Factory factory() {
        return [](std::shared_ptr<AssetManager> assets, Services& services) -> std::shared_ptr<Room> {
            return std::make_shared<R>(std::move(assets), services);
        };
    }

    // Registers (or replaces) the factory of a name; whether the room lifts the black after a
    // black-out walk comes from the building's table of names.
    void add(std::string_view name, Factory factory);
    // The same for a room outside the building (test rooms), with that flag given.
    void add(std::string_view name, Factory factory, bool liftsBlack);
    // Whether a room of that name can be built.
    bool canLoad(std::string_view name) const;
    // Whether a saved game may reopen in it: loadable and not a cinematic.
    bool canResume(std::string_view name) const;
    // Whether the room of that name, left behind a black-out, lifts the black again in its exit.
    bool liftsBlack(std::string_view name) const;
    // A new room of that name, or null.
    std::shared_ptr<Room> make(std::string_view name, std::shared_ptr<AssetManager> assets, Services& services) const;
    // The names that have a factory, in the order they were first added.
    std::vector<std::string_view> names() const;

    // The rooms of the building that exist so far.
    static const RoomRegistry& building();

    // About the building's names (no factory needed).
    static bool isKnown(std::string_view name);
    static bool isCinematic(std::string_view name);
    static bool liftsBlackOnExit(std::string_view name);

private:
    struct Entry {
        std::string name;
        Factory factory;
        bool liftsBlack = false;
    };
    const Entry* find(std::string_view name) const;

    std::vector<Entry> mEntries;
};

} // namespace vantrel
