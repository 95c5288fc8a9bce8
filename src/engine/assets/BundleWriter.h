#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/assets/FileBytes.h"

namespace engine {

// Builds a bundle archive in memory, reproducibly: entries sorted by name, one fixed
// timestamp, fixed file attributes, and a compression method chosen by the entry's extension
// (pictures and sounds are stored, since they are compressed already; the rest is deflated).
// The same entries always give the same bytes, and so the same content hash.
class BundleWriter {
public:
    // Adds or replaces an entry. Names are project paths with "/" separators.
    void Add(std::string name, Bytes bytes);
    bool Contains(std::string_view name) const { return m_entries.count(std::string(name)) > 0; }
    size_t count() const { return m_entries.size(); }

    // The finished archive. Fails with InvalidArgument when there are no entries (an empty zip
    // has no bytes at all), otherwise only when libzip does.
    base::Result<Bytes> Finish() const;

private:
    std::map<std::string, Bytes, std::less<>> m_entries;
};

}  // namespace engine
