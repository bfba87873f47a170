/*
 * Starts an Xvfb child process for the tests and ends it together with the object. The constructor
 * tries display numbers in turn and sets mPid and mDisplay together once the server's socket
 * appears, so running() stays false on every other way out. The destructor signals and reaps that
 * same child.
 */
#include "XvfbServer.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace vantrel::testing {

// The search starts at a number taken from the process id, so that test processes running side by
// side tend to start apart: pid 1234 gives 90 + 234 = 324.
XvfbServer::XvfbServer(int width, int height, const std::vector<std::string>& arguments) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    // A display number that no other server (or test process) holds.
    for (int n = 90 + int(getpid() % 500); n < 1100; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        std::string display = ":";
        display += std::to_string(n);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> words = {"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // These pointers reach into the strings of words, which must not change or grow before
        // execv.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            execv("/usr/bin/Xvfb", argv.data());
            _exit(127);
        }
        if (pid < 0) return;
        // Ready once its socket exists; gone at once when the number was taken meanwhile.
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        bool reaped = false;
        // At most 200 waits of 25 ms, about five seconds, before the next number is tried.
        for (int i = 0; i < 200; ++i) {
            struct stat st {};
            if (stat(socket.c_str(), &st) == 0) {
                mPid = pid;
                mDisplay = display;
                return;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                reaped = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // A reaped child's pid may already belong to another process, so it must not be signalled.
        if (!reaped) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
}

XvfbServer::~XvfbServer() {
    if (mPid <= 0) return;
    kill(mPid, SIGTERM);
    waitpid(mPid, nullptr, 0);
}

} // namespace vantrel::testing
