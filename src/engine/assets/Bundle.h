#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/assets/FileBytes.h"

namespace engine {

// One content bundle: a zip archive of assets keyed by their project path
// ("Assets/Pictures/Chara/Diruvo_Beast_MyPage.png"). The archive's bytes are held in memory, so
// a bundle stays readable when its file is replaced or removed. Not copyable; reads do not
// change it.
class Bundle {
public:
    // Fails with BadData when the bytes are not a consistent zip archive.
    static base::Result<std::unique_ptr<Bundle>> FromBytes(Bytes bytes, std::string_view where);
    // The same over bytes shared with others (a cache write of the same download), uncopied.
    static base::Result<std::unique_ptr<Bundle>> FromShared(std::shared_ptr<const Bytes> bytes,
                                                            std::string_view where);
    // Reads the whole file first; NotFound or IoError for the file, BadData for its contents.
    static base::Result<std::unique_ptr<Bundle>> Open(const std::filesystem::path& path);

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // Entry names in the archive's order (the builder writes them sorted).
    const std::vector<std::string>& names() const { return m_names; }
    bool Contains(std::string_view name) const;
    std::optional<size_t> EntrySize(std::string_view name) const;

    // The entry's bytes, checked against the CRC stored in the archive. NotFound for a name the
    // archive lacks, BadData for an entry that does not decompress, whose CRC differs, or that
    // claims more than 512 MiB.
    base::Result<Bytes> Read(std::string_view name) const;

    // Reads every entry: Ok when all decompress and match their CRCs.
    base::Status CheckIntegrity() const;

    // The archive as it was opened (what the content hash is computed over).
    const Bytes& bytes() const { return *m_bytes; }
    const std::string& where() const { return m_where; }

private:
    struct Archive;

    Bundle(std::shared_ptr<const Bytes> bytes, std::string where);

    std::shared_ptr<const Bytes> m_bytes;
    std::string m_where;
    std::unique_ptr<Archive> m_archive;
    std::vector<std::string> m_names;
};

}  // namespace engine
