#pragma once

namespace vantrel {

// A file a screen loads into the shared asset manager, with the services' asset tracking name for it.
struct TrackedFile {
    const char* trackingName;
    const char* path; // under the application directory ("./media/...")
};

} // namespace vantrel
