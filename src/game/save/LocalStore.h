#pragma once
#include <memory>
#include <string>

#include "game/save/SaveValue.h"

namespace vantrel {

class SaveDatabase;

// A local store by name: a persistent string-keyed map of values. data() is the map itself; any
// part of the game reads and changes it directly (changes to records held from it included), and
// flush() writes the whole map to disk at once.
class LocalStore {
public:
    LocalStore(std::shared_ptr<SaveDatabase> database, std::string name);

    const std::string& name() const { return myName; }
    // The store's map (always a map; the same object for the store's whole life).
    SaveValue data() const { return myData; }
    // Writes the whole store now, in one transaction. False when it could not be written (logged);
    // the file then keeps the store as it was last written.
    bool flush();
    // Deletes every key and the stored copy; nothing is written back.
    void clear();

private:
    std::shared_ptr<SaveDatabase> myDatabase;
    std::string myName;
    SaveValue myData;
};

} // namespace vantrel
