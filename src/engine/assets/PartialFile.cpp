/*
 * Builds a file under a temporary name and renames it into place when it is complete. Create opens
 * the temporary file, Append adds to it and keeps the first errno, and Commit reports that errno
 * or finishes the file. Until the rename succeeds, the destructor removes the temporary file.
 */
#include "engine/assets/PartialFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

base::Error IoError(const std::string& what, const fs::path& path, int error) {
    return base::Error::Make(base::Error::Code::IoError,
                             "cannot " + what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

base::Result<std::unique_ptr<PartialFile>> PartialFile::Create(fs::path path) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            return base::Error::Make(
                base::Error::Code::IoError,
                "cannot create folder " + path.parent_path().string() + ": " + ec.message());
        }
    }
    fs::path temporary = path.string() + ".tmp-" + std::to_string(::getpid());
    // Left by a crash of an earlier run with the same process id.
    fs::remove(temporary, ec);
    // O_EXCL makes the open fail if the name is taken again after the remove, rather than write
    // into another file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return IoError("write", temporary, errno);
    return std::unique_ptr<PartialFile>(new PartialFile(std::move(path), std::move(temporary), fd));
}

PartialFile::PartialFile(fs::path path, fs::path temporary, int fd)
    : m_path(std::move(path)), m_temporary(std::move(temporary)), m_fd(fd) {}

PartialFile::~PartialFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_committed) {
        std::error_code ignored;
        fs::remove(m_temporary, ignored);
    }
}

int WriteAll(int fd, std::span<const std::byte> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at
        // 4 with 6 left.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        written += static_cast<size_t>(n);
    }
    return 0;
}

void PartialFile::Append(std::span<const std::byte> bytes) {
    if (m_error == 0) m_error = WriteAll(m_fd, bytes);
}

base::Status PartialFile::Commit(Durability durability) {
    if (m_error != 0) return IoError("write", m_temporary, m_error);
    // The flush comes before the rename, so the real name cannot reach the disk ahead of the
    // bytes.
    if (durability == Durability::Synced && ::fsync(m_fd) != 0)
        return IoError("write", m_temporary, errno);
    const int closed = ::close(m_fd);
    // Cleared even when close fails, so the destructor does not close the same number twice.
    m_fd = -1;
    if (closed != 0) return IoError("write", m_temporary, errno);
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        return IoError("replace", m_path, errno);
    }
    m_committed = true;
    return base::Ok();
}

}  // namespace engine
