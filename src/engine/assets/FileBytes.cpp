#include "engine/assets/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace engine {

namespace fs = std::filesystem;

base::Result<Bytes> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int error = errno;
        return base::Error::Make(
            error == ENOENT ? base::Error::Code::NotFound : base::Error::Code::IoError,
            "cannot read " + path.string() + ": " + std::strerror(error));
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot read " + path.string() + ": " + ec.message());
    }
    Bytes bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()),
                             static_cast<std::streamsize>(bytes.size()))) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot read " + path.string() + ": short read");
    }
    return bytes;
}

base::Status WriteFileAtomically(const fs::path& path, std::span<const std::byte> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            return base::Error::Make(
                base::Error::Code::IoError,
                "cannot create folder " + path.parent_path().string() + ": " + ec.message());
        }
    }
    const fs::path temporary = path.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return base::Error::Make(base::Error::Code::IoError, "cannot write " + temporary.string() +
                                                                 ": " + std::strerror(errno));
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            fs::remove(temporary, ec);
            return base::Error::Make(base::Error::Code::IoError,
                                     "cannot write " + temporary.string() + ": " + reason);
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        fs::remove(temporary, ec);
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot write " + temporary.string() + ": " + reason);
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot replace " + path.string() + ": " + ec.message());
    }
    return base::Ok();
}

bool FileHoldsBytes(const fs::path& path, std::span<const std::byte> bytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size != bytes.size()) return false;
    auto current = ReadFileBytes(path);
    return current.ok() && std::equal(current->begin(), current->end(), bytes.begin());
}

std::span<const std::byte> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

}  // namespace engine
