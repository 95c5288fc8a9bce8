/*
 * Reads whole files and writes them so that a half-written file does not appear under its final
 * name. WriteFileAtomically goes through PartialFile, while WriteNewFile writes a temporary file
 * and then looks for a free name without replacing anything. Both flush the folder after the
 * rename, the first only when asked, because a new name lasts through a power loss only once its
 * folder is on disk too. System errors are carried as errno values and turned into IoError at the
 * edge.
 */
#include "engine/assets/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/assets/PartialFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

base::Error WriteError(const fs::path& path, int error) {
    return base::Error::Make(base::Error::Code::IoError,
                             "cannot write " + path.string() + ": " + std::strerror(error));
}

// Creates `temporary` (failing when it exists), writes every byte and flushes it to the disk.
// On failure the temporary file is removed.
base::Status WriteTemporaryFile(const fs::path& temporary, std::span<const std::byte> bytes) {
    // O_EXCL makes the call fail on an existing file, so the removal further down can only hit a
    // file created here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return WriteError(temporary, errno);
    int error = WriteAll(fd, bytes);
    // The first error wins: a later step does not overwrite it, and the descriptor is closed in
    // every case. Close can itself report a failed write.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return WriteError(temporary, error);
    }
    return base::Ok();
}

// Gives `from` the name `to` only when `to` does not exist yet. EEXIST when it does.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    // The kernel checks and renames in one step, so two processes cannot both take the same name.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS mean that this kind of rename is not supported; any other error, EEXIST
    // included, is the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

base::Result<Bytes> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Saved at once, since building the message could change errno.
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
    // An empty file skips the read and gives empty bytes, not an error.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()),
                             static_cast<std::streamsize>(bytes.size()))) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot read " + path.string() + ": short read");
    }
    return bytes;
}

base::Status WriteFileAtomically(const fs::path& path, std::span<const std::byte> bytes,
                                 Durability durability) {
    auto file = PartialFile::Create(path);
    if (!file) return file.error();
    (*file)->Append(bytes);
    if (auto committed = (*file)->Commit(durability); !committed) return committed;
    // For a bare file name parent_path() is empty, which SyncFolder takes as the current folder.
    return durability == Durability::Synced ? SyncFolder(path.parent_path()) : base::Ok();
}

// Returns the path actually used. With stem "shot" and extension ".png" the names tried are
// shot.png, shot-2.png, shot-3.png and so on.
base::Result<fs::path> WriteNewFile(const fs::path& folder, const std::string& stem,
                                    const std::string& extension,
                                    std::span<const std::byte> bytes) {
    // Lies in the target folder, because a rename cannot cross file systems. The process id keeps
    // the temporary files of different processes apart.
    const fs::path temporary =
        folder / ("." + stem + extension + ".tmp-" + std::to_string(::getpid()));
    // A temporary file left by a crash of an earlier run with the same process id.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    if (auto written = WriteTemporaryFile(temporary, bytes); !written.ok()) return written.error();
    // The bytes are written once; each round only tries another name. Trying the rename, instead
    // of first asking whether the name is free, leaves no gap for another process to take it.
    for (int n = 1;; ++n) {
        const fs::path target =
            folder / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension);
        const int error = RenameWithoutReplacing(temporary, target);
        if (error == 0) {
            if (auto synced = SyncFolder(folder); !synced) return synced.error();
            return target;
        }
        // Only a taken name is worth another round; other errors would repeat without end.
        if (error != EEXIST) {
            fs::remove(temporary, ignored);
            return base::Error::Make(base::Error::Code::IoError, "cannot name " + target.string() +
                                                                     ": " + std::strerror(error));
        }
    }
}

base::Status SyncFolder(const fs::path& folder) {
    // open() fails on an empty path, so "." stands in for it.
    const fs::path named = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    // A file system that cannot flush a folder says EINVAL; it keeps its names its own way.
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (fd >= 0) ::close(fd);
    if (error != 0) {
        return base::Error::Make(
            base::Error::Code::IoError,
            "cannot flush the folder " + named.string() + ": " + std::strerror(error));
    }
    return base::Ok();
}

bool FileHoldsBytes(const fs::path& path, std::span<const std::byte> bytes) {
    std::error_code ec;
    // Comparing sizes first spares reading a file that cannot match. A file that is missing or
    // unreadable counts as not holding the bytes.
    const auto size = fs::file_size(path, ec);
    if (ec || size != bytes.size()) return false;
    auto current = ReadFileBytes(path);
    return current.ok() && std::equal(current->begin(), current->end(), bytes.begin());
}

// Makes a view, not a copy: the text must outlive the span.
std::span<const std::byte> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

}  // namespace engine
