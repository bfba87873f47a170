#pragma once
#include <string>
#include <vector>
#include <sys/types.h>

namespace vantrel::testing {

// A virtual X display for windowed tests: Xvfb started on a free display number, stopped with the
// object, with arguments of the test's besides (`-extension GLX`: a display without OpenGL).
// running() is false where Xvfb is not installed or did not start.
class XvfbServer {
public:
    explicit XvfbServer(int width = 1920, int height = 1200, const std::vector<std::string>& arguments = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return mPid > 0; }
    // ":<n>", for DISPLAY.
    const std::string& display() const { return mDisplay; }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};

} // namespace vantrel::testing
