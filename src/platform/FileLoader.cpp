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

std::shared_ptr<FileLoader::Bytes> fail(const std::string& address, const std::string& reason, std::string* error) {
    if (error) *error = "Cannot read '" + address + "': " + reason;
    return nullptr;
}

} // namespace

std::shared_ptr<FileLoader::Bytes> FileLoader::read(const std::string& address, std::string* error) {
    MediaRoot::Resolution where = MediaRoot::resolve(address);
    if (!where.ok) return fail(address, where.error, error);

    std::error_code ec;
    fs::file_status status = fs::status(where.path, ec);
    if (ec || !fs::exists(status)) return fail(address, "file not found", error);
    if (fs::is_directory(status)) return fail(address, "it is a folder", error);
    if (!fs::is_regular_file(status)) return fail(address, "not a plain file", error);

    std::FILE* f = std::fopen(where.path.c_str(), "rb");
    if (!f) return fail(address, std::strerror(errno), error);
    auto bytes = std::make_shared<Bytes>();
    bool ok = true;
    std::string reason;
    if (std::fseek(f, 0, SEEK_END) != 0) {
        ok = false;
        reason = std::strerror(errno);
    } else {
        long size = std::ftell(f);
        if (size < 0) {
            ok = false;
            reason = std::strerror(errno);
        } else if (static_cast<uint64_t>(size) > MAX_FILE_SIZE) {
            ok = false;
            reason = "the file is too large";
        } else {
            std::rewind(f);
            bytes->resize(static_cast<size_t>(size));
            if (size > 0 && std::fread(bytes->data(), 1, bytes->size(), f) != bytes->size()) {
                ok = false;
                reason = std::ferror(f) ? "read error" : "the file changed while it was read";
            }
        }
    }
    std::fclose(f);
    if (!ok) return fail(address, reason, error);
    return bytes;
}

FileLoader::RequestId FileLoader::load(const std::string& address, CompleteFunction onComplete,
                                       ErrorFunction onError, ProgressFunction onProgress) {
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
