/*
 * Holds one named store's map, fetched from the database at construction, and passes writes and
 * deletion back under the same name.
 */
#include "game/save/LocalStore.h"

#include "game/save/SaveDatabase.h"

namespace vantrel {

LocalStore::LocalStore(std::shared_ptr<SaveDatabase> database, std::string name)
    : myDatabase(std::move(database)), myName(std::move(name)), myData(myDatabase->stored(myName)) {}

bool LocalStore::flush() { return myDatabase->write(myName, myData); }

void LocalStore::clear() {
    myData.clear();
    myDatabase->remove(myName);
}

} // namespace vantrel
