/*
 * Opens a zip archive held in memory through libzip and reads its entries by name. Open and
 * FromBytes both lead to FromShared, which builds the bundle, lets libzip read straight from its
 * buffer and copies the entry names into m_names. Lookups and reads then go through that one zip
 * handle, and failures come back as error values carrying the bundle's `where` text.
 */
#include "engine/assets/Bundle.h"

#include <zip.h>

#include <algorithm>

namespace engine {

// Owns the libzip handle. Bundle declares m_archive after m_bytes, so the handle is destroyed
// first and never outlives the buffer it reads from; keep that member order.
struct Bundle::Archive {
    zip_t* zip = nullptr;
    ~Archive() {
        // Discarding closes the archive without writing anything and also releases the source it
        // was opened from.
        if (zip != nullptr) zip_discard(zip);
    }
};

namespace {

std::string ZipErrorText(zip_error_t* error) { return zip_error_strerror(error); }

// No asset comes near this; a larger size in an archive's directory is damage or a bomb, and
// must not make us allocate it.
constexpr zip_uint64_t MaxEntrySize = zip_uint64_t{512} << 20;

}  // namespace

Bundle::Bundle(std::shared_ptr<const Bytes> bytes, std::string where)
    : m_bytes(std::move(bytes)),
      m_where(std::move(where)),
      m_archive(std::make_unique<Archive>()) {}

// Defined here because unique_ptr needs the complete Archive type to delete it, and the header
// only declares that type.
Bundle::~Bundle() = default;

base::Result<std::unique_ptr<Bundle>> Bundle::FromBytes(Bytes bytes, std::string_view where) {
    return FromShared(std::make_shared<const Bytes>(std::move(bytes)), where);
}

base::Result<std::unique_ptr<Bundle>> Bundle::FromShared(std::shared_ptr<const Bytes> bytes,
                                                         std::string_view where) {
    if (!bytes)
        return base::Error::Make(base::Error::Code::BadData, std::string(where) + ": no bytes");
    // The constructor is private, so make_unique cannot call it. From here on an early return
    // destroys the bundle, which closes the archive if it was opened.
    std::unique_ptr<Bundle> bundle(new Bundle(std::move(bytes), std::string(where)));
    zip_error_t error;
    zip_error_init(&error);
    // The source borrows the bundle's own buffer, which lives as long as the archive.
    zip_source_t* source =
        zip_source_buffer_create(bundle->m_bytes->data(), bundle->m_bytes->size(), 0, &error);
    if (source == nullptr) {
        // The text belongs to `error`, so it is copied before zip_error_fini releases it.
        const std::string text = ZipErrorText(&error);
        zip_error_fini(&error);
        return base::Error::Make(base::Error::Code::BadData, std::string(where) + ": " + text);
    }
    // ZIP_CHECKCONS makes libzip compare the archive's directory with the entry headers and refuse
    // it when they disagree.
    bundle->m_archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (bundle->m_archive->zip == nullptr) {
        const std::string text = ZipErrorText(&error);
        // libzip takes over the source only when opening succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        zip_error_fini(&error);
        return base::Error::Make(base::Error::Code::BadData,
                                 std::string(where) + ": not a bundle archive (" + text + ")");
    }
    zip_error_fini(&error);

    zip_t* zip = bundle->m_archive->zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // libzip reports a count of -1 for a null archive, so the value is clamped before the cast to
    // an unsigned size.
    bundle->m_names.reserve(static_cast<size_t>(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (name == nullptr) {
            return base::Error::Make(
                base::Error::Code::BadData,
                std::string(where) + ": entry " + std::to_string(i) + " has no readable name");
        }
        bundle->m_names.emplace_back(name);
    }
    return bundle;
}

base::Result<std::unique_ptr<Bundle>> Bundle::Open(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return bytes.error();
    return FromBytes(std::move(bytes).value(), path.string());
}

// A linear, case-sensitive search over m_names, so its cost grows with the number of entries.
bool Bundle::Contains(std::string_view name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

std::optional<size_t> Bundle::EntrySize(std::string_view name) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // zip_stat needs a null-terminated name, which a string_view does not promise.
    const std::string key(name);
    if (zip_stat(m_archive->zip, key.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    return static_cast<size_t>(stat.size);
}

// Takes the size from the directory, checks it before allocating, fills the buffer and then
// confirms that the entry ends exactly there.
base::Result<Bytes> Bundle::Read(std::string_view name) const {
    const std::string key(name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_archive->zip, key.c_str(), 0, &stat) != 0) {
        return base::Error::Make(base::Error::Code::NotFound, m_where + ": no entry " + key);
    }
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > MaxEntrySize) {
        return base::Error::Make(base::Error::Code::BadData,
                                 m_where + ": entry " + key + " claims an impossible size");
    }
    // Opening by the index that zip_stat found avoids a second lookup by name.
    zip_file_t* file = zip_fopen_index(m_archive->zip, stat.index, 0);
    if (file == nullptr) {
        return base::Error::Make(base::Error::Code::BadData,
                                 m_where + ": cannot open entry " + key + " (" +
                                     zip_error_strerror(zip_get_error(m_archive->zip)) + ")");
    }
    Bytes bytes(static_cast<size_t>(stat.size));
    zip_uint64_t total = 0;
    bool failed = false;
    // zip_fread may return fewer bytes than asked for, so reading goes on until the buffer is
    // full. A result of 0 here means the entry ended before its stated size. An empty entry skips
    // the loop but still gets the end check below.
    while (total < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + total, bytes.size() - total);
        if (n <= 0) {
            failed = true;
            break;
        }
        total += static_cast<zip_uint64_t>(n);
    }
    // One more read reaches the end of the entry, where libzip compares the CRC.
    if (!failed) {
        std::byte extra;
        failed = zip_fread(file, &extra, 1) != 0;
    }
    std::string reason;
    // The reason is copied before zip_fclose, which frees the error it comes from.
    if (failed) reason = zip_error_strerror(zip_file_get_error(file));
    zip_fclose(file);
    if (failed) {
        return base::Error::Make(base::Error::Code::BadData,
                                 m_where + ": damaged entry " + key + " (" + reason + ")");
    }
    return bytes;
}

// Stops at the first entry that fails and returns its error. Each entry's bytes are released
// before the next is read, so at most one is held at a time.
base::Status Bundle::CheckIntegrity() const {
    for (const auto& name : m_names) {
        auto bytes = Read(name);
        if (!bytes) return bytes.error();
    }
    return base::Ok();
}

}  // namespace engine
