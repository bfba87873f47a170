#pragma once
#include <memory>
#include <string>

#include "services/save/SaveValue.h"

namespace vantrel {

class SaveDatabase;

// A local store by name: a persistent string-keyed map of values. data() is the map itself; any
// part of the game reads and changes it directly (changes to records held from it included), and
// flush() writes the whole map to disk at once.
class LocalStore {
public:
    LocalStore(std::shared_ptr<SaveDatabase> database, std::string name);
    // A clear that has not reached the disk yet is tried once more.
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return myName; }
    // The store's map (always a map; the same object for the store's whole life).
    SaveValue data() const { return myData; }
    // Writes the whole store now, in one transaction. False when it could not be written (logged);
    // the file then keeps the store as it was last written.
    bool flush();
    // Deletes every key and the stored copy; nothing is written back. When the stored copy cannot
    // be deleted (logged), the clear stays pending until a flush of the store succeeds (which
    // replaces the stored copy), so a cleared store never comes back at the next start.
    void clear();
    bool clearPending() const { return myClearPending; }

private:
    std::shared_ptr<SaveDatabase> myDatabase;
    std::string myName;
    SaveValue myData;
    bool myClearPending = false;
};

} // namespace vantrel
