#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TimerQueue.h"

namespace vantrel::platform {

// Reads whole files as bytes (the host's URL loader in binary mode). Addresses are resolved with
// MediaRoot: anything outside the media root, network addresses and other schemes are refused.
//
// load() never calls back inside the call: the read runs on the main loop from a 0 ms timer of the
// platform's TimerQueue, between frames, and ends in exactly one of onComplete or onError (after one
// progress report for a file that was read).
class FileLoader {
public:
    using Bytes = std::vector<uint8_t>;
    using CompleteFunction = std::function<void(std::shared_ptr<Bytes> bytes)>;
    using ErrorFunction = std::function<void(const std::string& message)>;
    using ProgressFunction = std::function<void(uint64_t bytesLoaded, uint64_t bytesTotal)>;
    using RequestId = TimerQueue::TimerId;

    // Larger files are refused.
    static constexpr uint64_t MAX_FILE_SIZE = uint64_t(512) << 20;

    FileLoader() = delete;

    static RequestId load(const std::string& address, CompleteFunction onComplete, ErrorFunction onError,
                          ProgressFunction onProgress = nullptr);
    // A request that has not run yet is dropped; nothing is called for it.
    static void cancel(RequestId id);

    // Reads at once. On failure returns null and, when error is given, sets it to
    // "Cannot read '<address>': <reason>".
    static std::shared_ptr<Bytes> read(const std::string& address, std::string* error = nullptr);
};

} // namespace vantrel::platform
