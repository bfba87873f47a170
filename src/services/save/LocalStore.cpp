#include "services/save/LocalStore.h"

#include "platform/Log.h"
#include "services/save/SaveDatabase.h"

namespace vantrel {

LocalStore::LocalStore(std::shared_ptr<SaveDatabase> database, std::string name)
    : myDatabase(std::move(database)), myName(std::move(name)), myData(myDatabase->stored(myName)) {}

LocalStore::~LocalStore() {
    if (myClearPending) myDatabase->remove(myName);
}

bool LocalStore::flush() {
    const bool written = myDatabase->write(myName, myData);
    if (written) myClearPending = false;
    return written;
}

void LocalStore::clear() {
    myData.clear();
    myClearPending = !myDatabase->remove(myName);
    if (myClearPending)
        platform::log("[Save] store \"" + myName + "\" is cleared for this run; its copy on disk goes at the store's next "
                      "successful write");
}

} // namespace vantrel
