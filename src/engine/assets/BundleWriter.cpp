/*
 * Packs named byte blocks into a zip archive in memory with libzip. Add only collects entries in a
 * sorted map; all the zip work happens in Finish, which writes into a growable buffer source,
 * closes the archive and reads the buffer back. Whatever could vary between runs is pinned: order,
 * time, attributes and compression settings. Finish leaves the entries untouched, so it can be
 * called again, also after further Adds.
 */
#include "engine/assets/BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// 2020-01-01 00:00:00 in MS-DOS form, written as is so the time zone does not matter.
constexpr zip_uint16_t FixedDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
// Zero is midnight in the MS-DOS time format.
constexpr zip_uint16_t FixedDosTime = 0;
// With ZIP_OPSYS_UNIX the file mode sits in the upper 16 bits of the attributes, hence the shift.
constexpr zip_uint32_t FixedAttributes = 0100644u << 16;  // regular file, rw-r--r--

// Compares the end of a lowercased copy, so "Icon.PNG" matches ".png". The length test comes first
// because the subtraction after it would wrap around for a name shorter than the extension.
bool IsCompressedAlready(std::string_view name) {
    static constexpr std::array<std::string_view, 8> Extensions = {".png", ".jpg", ".jpeg", ".webp",
                                                                   ".ogg", ".mp3", ".wav",  ".zip"};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(Extensions.begin(), Extensions.end(), [&](std::string_view extension) {
        return lower.size() >= extension.size() &&
               lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0;
    });
}

// Copies the error text, so it must be called before the error or the archive that owns it is
// released.
base::Error ZipFailure(std::string_view what, zip_error_t* error) {
    return base::Error::Make(
        base::Error::Code::IoError,
        std::string("bundle archive: ") + std::string(what) + ": " + zip_error_strerror(error));
}

}  // namespace

void BundleWriter::Add(std::string name, Bytes bytes) {
    m_entries.insert_or_assign(std::move(name), std::move(bytes));
}

base::Result<Bytes> BundleWriter::Finish() const {
    // libzip writes nothing at all for an archive without entries.
    if (m_entries.empty()) {
        return base::Error::Make(base::Error::Code::InvalidArgument, "bundle archive: no entries");
    }
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer that libzip grows as it writes.
    zip_source_t* output = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (output == nullptr) {
        base::Error failure = ZipFailure("create", &error);
        zip_error_fini(&error);
        return failure;
    }
    // On success the archive takes over `output`; on failure it still belongs to this function and
    // has to be freed here.
    zip_t* zip = zip_open_from_source(output, ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        base::Error failure = ZipFailure("open", &error);
        zip_source_free(output);
        zip_error_fini(&error);
        return failure;
    }
    // From here on errors are read from the archive or the source itself.
    zip_error_fini(&error);
    // Keep the output buffer alive after zip_close so its bytes can be read back.
    zip_source_keep(output);

    // std::map iterates in name order, which makes the archive's order fixed.
    for (const auto& [name, bytes] : m_entries) {
        // The last argument, 0, keeps libzip from freeing the bytes, which it borrows from
        // m_entries. They are read as late as zip_close, so the map must not change before then.
        zip_source_t* data = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index =
            data == nullptr ? -1 : zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes ownership of `data` only when it succeeds.
            if (data != nullptr) zip_source_free(data);
            base::Error failure = ZipFailure("add " + name, zip_get_error(zip));
            // Two references to the output exist by now: zip_discard drops the archive's,
            // zip_source_free the one kept above. Each later failure before the close needs both.
            zip_discard(zip);
            zip_source_free(output);
            return failure;
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        const bool stored = IsCompressedAlready(name);
        // 9 is the strongest deflate level; stored entries have no level.
        if (zip_set_file_compression(zip, entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     stored ? 0 : 9) != 0 ||
            zip_file_set_dostime(zip, entry, FixedDosTime, FixedDosDate, 0) != 0 ||
            zip_file_set_external_attributes(zip, entry, 0, ZIP_OPSYS_UNIX, FixedAttributes) != 0) {
            base::Error failure = ZipFailure("set up " + name, zip_get_error(zip));
            zip_discard(zip);
            zip_source_free(output);
            return failure;
        }
    }
    // Compression and writing happen here. A failed close leaves the archive allocated, so it must
    // still be discarded.
    if (zip_close(zip) != 0) {
        base::Error failure = ZipFailure("close", zip_get_error(zip));
        zip_discard(zip);
        zip_source_free(output);
        return failure;
    }

    Bytes bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // After a successful close only the kept reference remains, and the source must be opened
    // again for reading. Its size is now that of the finished archive.
    if (zip_source_stat(output, &stat) != 0 || zip_source_open(output) != 0) {
        base::Error failure = ZipFailure("read back", zip_source_error(output));
        zip_source_free(output);
        return failure;
    }
    bytes.resize(static_cast<size_t>(stat.size));
    const zip_int64_t n = zip_source_read(output, bytes.data(), bytes.size());
    zip_source_close(output);
    zip_source_free(output);
    // One read has to deliver the whole archive; anything less is an error, not a shorter result.
    if (n < 0 || static_cast<size_t>(n) != bytes.size()) {
        return base::Error::Make(base::Error::Code::IoError, "bundle archive: short read back");
    }
    return bytes;
}

}  // namespace engine
