#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>

#include "base/Result.h"

namespace engine {

// Whether a file waits for its bytes to reach the disk before it gets its name. `Cached` is
// for files that are checked when read and can be made again (a bundle cache): readers still
// never see a half-written file, but a crash may leave a torn one behind.
enum class Durability { Synced, Cached };

// Writes every byte to the open file `fd`, going on after interrupted writes. 0, or the errno
// of the write that failed (EIO when the disk took nothing).
int WriteAll(int fd, std::span<const std::byte> bytes);

// A file written piece by piece under a temporary name beside its place, which gets its real
// name only from Commit(): a reader never sees it half-written, and a file given up (destroyed
// uncommitted) leaves nothing behind. Append() and Commit() are called from one thread at a
// time.
class PartialFile {
public:
    // Creates the temporary file (and missing parent folders). IoError when it cannot.
    static base::Result<std::unique_ptr<PartialFile>> Create(std::filesystem::path path);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Writes the next bytes. After a failure it writes nothing more, and Commit() reports it.
    void Append(std::span<const std::byte> bytes);
    // Gives the file its name, replacing what had it, after flushing it to the disk when
    // Synced. The first write error, or IoError.
    base::Status Commit(Durability durability = Durability::Cached);

    const std::filesystem::path& path() const { return m_path; }

private:
    PartialFile(std::filesystem::path path, std::filesystem::path temporary, int fd);

    std::filesystem::path m_path;
    std::filesystem::path m_temporary;
    int m_fd = -1;
    int m_error = 0;  // errno of the first failed write
    bool m_committed = false;
};

}  // namespace engine
