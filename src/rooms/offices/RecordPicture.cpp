/*
 * Tells whether a stored record meets all of a picture's tests, an answer that `alpha` turns into
 * shown or hidden.
 */
#include "rooms/offices/RecordPicture.h"

#include <string>

#include "services/RoomRecord.h"

namespace vantrel {

bool RecordPicture::holds(const RoomRecord& stored, Compare compare) const {
    if (!stored.exists()) return false;
    for (const RecordTest& test : tests) {
        if (test.key.empty()) continue;
        const std::string key(test.key);
        const bool equal = compare == Compare::Loose ? stored.looseIs(key, SaveValue(std::string(test.value)))
                                                      : stored.is(key, test.value);
        // For {"Fuse", "PickedUp", false}, a stored "PickedUp" makes `equal` true against a
        // `holds` of false, so the whole row fails.
        if (equal != test.holds) return false;
    }
    return true;
}

} // namespace vantrel
