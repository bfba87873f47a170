/*
 * Loads a named store's map from the shared database and sends whole-map writes and deletions
 * back, remembering a failed deletion in one flag.
 */
#include "services/save/LocalStore.h"

#include "services/save/SaveDatabase.h"

namespace vantrel {

LocalStore::LocalStore(std::shared_ptr<SaveDatabase> database, std::string name)
    : myDatabase(std::move(database)), myName(std::move(name)), myData(myDatabase->stored(myName)) {}

LocalStore::~LocalStore() {
    // Without this check, values flushed after a clear would be deleted here.
    if (myClearPending) myDatabase->remove(myName);
}

bool LocalStore::flush() {
    const bool written = myDatabase->write(myName, myData);
    if (written) myClearPending = false;
    return written;
}

void LocalStore::clear() {
    // Emptied in place, so maps already handed out by data() become empty too.
    myData.clear();
    myClearPending = !myDatabase->remove(
        myName, "it is cleared for this run, and its copy on disk goes at its next successful write");
}

} // namespace vantrel
