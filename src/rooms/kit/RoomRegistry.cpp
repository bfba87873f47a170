/*
 * Answers questions about room names from two sources: a compile-time table of the building's
 * names with their flags, and the list of factories registered at run time. The static queries
 * read only the table, while loading, making and black-lifting go through `find` on the registered
 * entries. The two meet in the short `add`, which copies the table's flag into the entry, and in
 * `canResume`, which needs a factory and a name not marked cinematic.
 */
#include "rooms/kit/RoomRegistry.h"

#include <algorithm>
#include <array>

#include "rooms/kit/Room.h"
#include "rooms/kit/RoomNames.h"

namespace vantrel {

namespace {

struct NameRow {
    std::string_view name;
    bool cinematic;
    bool liftsBlack;
};

constexpr bool ROOM = false;
constexpr bool CINEMATIC = true;

#define VANTREL_NAME_ROW(NAME, KIND, LIFTS_BLACK) NameRow{#NAME, KIND, LIFTS_BLACK},
constexpr std::array NAMES = {VANTREL_ROOM_NAMES(VANTREL_NAME_ROW)};
#undef VANTREL_NAME_ROW

// The counts pin the name list: 111 names, of which 106 are not cinematics, leaving 5 that are,
// and 24 that lift the black. Adding a name stops the build until they are updated.
static_assert(NAMES.size() == 111);
static_assert(std::count_if(NAMES.begin(), NAMES.end(), [](const NameRow& r) { return !r.cinematic; }) == 106);
static_assert(std::count_if(NAMES.begin(), NAMES.end(), [](const NameRow& r) { return r.liftsBlack; }) == 24);

const NameRow* row(std::string_view name) {
    auto it = std::find_if(NAMES.begin(), NAMES.end(), [&](const NameRow& r) { return r.name == name; });
    return it == NAMES.end() ? nullptr : &*it;
}

} // namespace

void RoomRegistry::add(std::string_view name, Factory factory) {
    // A name missing from the table gets false here.
    add(name, std::move(factory), liftsBlackOnExit(name));
}

void RoomRegistry::add(std::string_view name, Factory factory, bool liftsBlack) {
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.name == name; });
    // Replacing in place keeps the entry's position, so `names` still lists it in first-added
    // order.
    if (it != mEntries.end()) *it = {std::string(name), std::move(factory), liftsBlack};
    else mEntries.push_back({std::string(name), std::move(factory), liftsBlack});
}

bool RoomRegistry::liftsBlack(std::string_view name) const {
    const Entry* entry = find(name);
    return entry && entry->liftsBlack;
}

const RoomRegistry::Entry* RoomRegistry::find(std::string_view name) const {
    auto it = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.name == name; });
    // An entry whose factory is empty counts as absent, so `make` never calls an empty function.
    return it == mEntries.end() || !it->factory ? nullptr : &*it;
}

bool RoomRegistry::canLoad(std::string_view name) const { return find(name) != nullptr; }

bool RoomRegistry::canResume(std::string_view name) const { return canLoad(name) && !isCinematic(name); }

std::shared_ptr<Room> RoomRegistry::make(std::string_view name, std::shared_ptr<AssetManager> assets,
                                         Services& services) const {
    const Entry* entry = find(name);
    return entry ? entry->factory(std::move(assets), services) : nullptr;
}

// The views point into the entries' own strings, so a later `add` can leave them dangling.
std::vector<std::string_view> RoomRegistry::names() const {
    std::vector<std::string_view> result;
    for (const Entry& entry : mEntries)
        if (entry.factory) result.push_back(entry.name);
    return result;
}

bool RoomRegistry::isKnown(std::string_view name) { return row(name) != nullptr; }

bool RoomRegistry::isCinematic(std::string_view name) {
    const NameRow* r = row(name);
    return r && r->cinematic;
}

bool RoomRegistry::liftsBlackOnExit(std::string_view name) {
    const NameRow* r = row(name);
    return r && r->liftsBlack;
}

} // namespace vantrel
