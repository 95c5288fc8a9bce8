#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace External {

// A map configured as a list of pairs (so a scene builder or a content file can write it), made
// into a map on first use.
struct TSerializableDictionary {
    template <typename Key, typename Value>
    struct KeyAndValue {
        Key key{};
        Value value{};
    };

    template <typename Key, typename Value, typename Pair = KeyAndValue<Key, Value>>
    class TableBase {
    public:
        TableBase() = default;
        explicit TableBase(std::vector<Pair> pairs) : list(std::move(pairs)) {}

        // Built from `list` on the first call, in list order, and the same map afterwards. A
        // repeated key is a configuration error: it is logged and the first pair kept.
        const std::map<Key, Value>& GetTable() const {
            if (m_table) return *m_table;
            m_table.emplace();
            for (const Pair& pair : list) {
                if (!m_table->emplace(pair.key, pair.value).second) {
                    std::ostringstream text;
                    text << "TSerializableDictionary: the key " << pair.key
                         << " is listed more than once";
                    base::Log::Error(text.str());
                }
            }
            return *m_table;
        }

        std::vector<Pair> list;

    private:
        mutable std::optional<std::map<Key, Value>> m_table;
    };
};

}  // namespace External
