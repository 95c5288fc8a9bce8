/*
 * Stores files under the persistent data path, encrypted when a key is given. Save encrypts in
 * memory and hands the bytes to WriteFileAtomically, which writes a temporary file, flushes it and
 * renames it over the old one, so a failed write leaves the old contents in place. Load reads the
 * file back and decrypts it with the same key. KeepAside renames a file to a free name, so that a
 * later Save does not replace it.
 */
#include "game/External/SaveDataUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"
#include "game/External/CryptUtil.h"

namespace External {
namespace {

using base::Error;

// Takes the error number as an argument because errno can change between the failed call and the
// building of the message.
Error IoError(const std::string& what, const std::string& path, int error) {
    return Error::Make(Error::Code::IoError, what + " " + path + ": " + std::strerror(error));
}

// Closes the descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Returns the result of ::close so that the writer can notice an error reported only then.
    // Setting m_fd to -1 turns the destructor's later call into a no-op.
    int Close() {
        if (m_fd < 0) return 0;
        int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

}  // namespace

base::Status SaveDataUtil::Save(const std::string& fileName, std::span<const std::uint8_t> src,
                                const std::string& key) {
    if (key.empty()) return WriteFileAtomically(GetFullPath(fileName), src);
    // Encryption finishes before any file is opened, so an invalid key leaves the disk untouched.
    auto encrypted = CryptUtil::EncryptAES(src, key);
    if (!encrypted) return encrypted.error();
    return WriteFileAtomically(GetFullPath(fileName), *encrypted);
}

base::Status SaveDataUtil::WriteFileAtomically(const std::string& fullPath,
                                               std::span<const std::uint8_t> bytes) {
    // Placed beside the target, since rename cannot move a file across file systems. O_TRUNC below
    // discards what an interrupted save may have left there.
    const std::string temporaryPath = fullPath + ".tmp";
    FileDescriptor file(
        ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) return IoError("Cannot create", temporaryPath, errno);
    size_t done = 0;
    // write may take fewer bytes than offered: if 4096 of 10000 are accepted, the next call offers
    // the remaining 5904. A call interrupted by a signal is repeated.
    while (done < bytes.size()) {
        ssize_t written = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            // Saved before unlink, which may overwrite errno.
            int error = errno;
            ::unlink(temporaryPath.c_str());
            return IoError("Cannot write", temporaryPath, error);
        }
        done += static_cast<size_t>(written);
    }
    // The contents must be flushed before the rename; otherwise a power loss could leave the new
    // name pointing at incomplete data.
    if (::fsync(file.get()) != 0 || file.Close() != 0) {
        int error = errno;
        ::unlink(temporaryPath.c_str());
        return IoError("Cannot flush", temporaryPath, error);
    }
    // Leaves the finished temporary file and the old target side by side, the same state as a
    // process that ends just before the rename.
    if (s_stopBeforeRename) {
        return Error::Make(Error::Code::Cancelled, "Stopped before renaming " + temporaryPath);
    }
    if (::rename(temporaryPath.c_str(), fullPath.c_str()) != 0) {
        int error = errno;
        ::unlink(temporaryPath.c_str());
        return IoError("Cannot replace", fullPath, error);
    }
    // The rename itself also has to reach the disk. An error from this step is returned although
    // the new contents are already in place.
    return engine::SyncFolder(std::filesystem::path(fullPath).parent_path());
}

base::Result<SaveDataUtil::Bytes> SaveDataUtil::Load(const std::string& fileName,
                                                     const std::string& key) {
    const std::string path = GetFullPath(fileName);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return IoError("Cannot open", path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return IoError("Cannot read", path, errno);
    const auto length = static_cast<size_t>(info.st_size);
    // Never true for an empty key, so an empty unencrypted file loads as zero bytes.
    if (length < key.size()) {
        return Error::Make(Error::Code::BadData, path + " is shorter than its key");
    }
    Bytes bytes(length);
    size_t done = 0;
    while (done < length) {
        ssize_t got = ::read(file.get(), bytes.data() + done, length - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return IoError("Cannot read", path, errno);
        }
        // The file can shrink after fstat; the resize below then cuts the buffer to the bytes
        // actually read.
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    if (key.empty()) return bytes;
    auto plain = CryptUtil::DecryptAES(bytes, key);
    if (!plain) return Error::Make(Error::Code::BadData, path + " does not decrypt");
    return std::move(*plain);
}

bool SaveDataUtil::IsExistsPath(const std::string& fileName) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // absent.
    return std::filesystem::is_regular_file(GetFullPath(fileName), error);
}

std::string SaveDataUtil::GetFullPath(const std::string& fileName) {
    return engine::Application::persistentDataPath() + "/" + fileName;
}

base::Status SaveDataUtil::CreateDirectory(const std::string& filePath) {
    const std::string path = GetFullPath(filePath);
    std::error_code error;
    // Also creates missing parent folders, and an already existing folder is not an error.
    std::filesystem::create_directories(path, error);
    if (error) {
        return Error::Make(Error::Code::IoError,
                           "Cannot create the folder " + path + ": " + error.message());
    }
    return base::Ok();
}

base::Result<std::string> SaveDataUtil::KeepAside(const std::string& fileName) {
    std::string aside = fileName + ".unreadable";
    // rename would silently replace an existing file, so a free name is sought first:
    // "a.unreadable", then "a.unreadable.2", "a.unreadable.3". The name returned is relative to
    // the data path, as Load expects it.
    for (int n = 2; IsExistsPath(aside); ++n) aside = fileName + ".unreadable." + std::to_string(n);
    const std::string from = GetFullPath(fileName);
    const std::string to = GetFullPath(aside);
    if (::rename(from.c_str(), to.c_str()) != 0) return IoError("Cannot keep aside", from, errno);
    return aside;
}

}  // namespace External
