/*
 * Turns an address into a byte buffer in two stages: the address is resolved and the file checked
 * and measured, then its contents are read in one call. The reason string doubles as the failure
 * flag, so an empty one means no trouble so far. The delayed form wraps the immediate read in a
 * timer callback and hands out the timer's id as the request id, which is why cancelling is just
 * clearing that timer.
 */
#include "platform/FileLoader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/MediaRoot.h"
#include "platform/Platform.h"

namespace vantrel::platform {

namespace fs = std::filesystem;

namespace {

// Says why a file cannot be read, where the caller asks.
void noteRefusal(const std::string& address, const std::string& reason, std::string* error) {
    if (error) *error = "Cannot read '" + address + "': " + reason;
}

// The file an address names, opened for reading, and its size; null with the reason otherwise.
std::FILE* openForReading(const std::string& address, uint64_t& size, std::string& reason) {
    MediaRoot::Resolution where = MediaRoot::resolve(address);
    if (!where.ok) {
        reason = where.error;
        return nullptr;
    }
    std::error_code ec;
    // The kind of file is checked before opening, because opening a named pipe for reading could
    // block until a writer appears.
    fs::file_status status = fs::status(where.path, ec);
    if (ec || !fs::exists(status)) reason = "file not found";
    else if (fs::is_directory(status)) reason = "it is a folder";
    else if (!fs::is_regular_file(status)) reason = "not a plain file";
    if (!reason.empty()) return nullptr;

    std::FILE* f = std::fopen(where.path.c_str(), "rb");
    if (!f) {
        reason = std::strerror(errno);
        return nullptr;
    }
    long end = -1;
    // ftell() runs only if the seek succeeded. The limit itself is allowed: 512 << 20 is 536870912
    // bytes, and one byte more is refused here, before read() takes memory for the contents.
    if (std::fseek(f, 0, SEEK_END) != 0 || (end = std::ftell(f)) < 0) reason = std::strerror(errno);
    else if (static_cast<uint64_t>(end) > FileLoader::MAX_FILE_SIZE) reason = "the file is too large";
    if (!reason.empty()) {
        std::fclose(f);
        return nullptr;
    }
    std::rewind(f);
    size = static_cast<uint64_t>(end);
    return f;
}

} // namespace

std::shared_ptr<FileLoader::Bytes> FileLoader::read(const std::string& address, std::string* error) {
    uint64_t size = 0;
    std::string reason;
    std::FILE* f = openForReading(address, size, reason);
    if (!f) {
        noteRefusal(address, reason, error);
        return nullptr;
    }
    auto bytes = std::make_shared<Bytes>(static_cast<size_t>(size));
    // An empty file skips fread() and yields an empty but non-null buffer, so it counts as a
    // success. A short count without a stream error means the file shrank after it was measured.
    if (size > 0 && std::fread(bytes->data(), 1, bytes->size(), f) != bytes->size())
        reason = std::ferror(f) ? "read error" : "the file changed while it was read";
    std::fclose(f);
    if (!reason.empty()) {
        noteRefusal(address, reason, error);
        return nullptr;
    }
    return bytes;
}

FileLoader::RequestId FileLoader::load(const std::string& address, CompleteFunction onComplete,
                                       ErrorFunction onError, ProgressFunction onProgress) {
    // The address and callbacks are captured by value, since the caller's arguments may be gone
    // when the timer runs.
    return setTimeout(
        [address, onComplete = std::move(onComplete), onError = std::move(onError),
         onProgress = std::move(onProgress)] {
            std::string error;
            auto bytes = read(address, &error);
            if (!bytes) {
                if (onError) onError(error);
                return;
            }
            // A failing progress listener must not keep the read from completing.
            if (onProgress) {
                try {
                    onProgress(bytes->size(), bytes->size());
                } catch (const std::exception& e) {
                    log(std::string("[Platform] Uncaught error in file progress callback: ") + e.what());
                }
            }
            if (onComplete) onComplete(std::move(bytes));
        },
        0);
}

void FileLoader::cancel(RequestId id) { clearTimeout(id); }

} // namespace vantrel::platform
