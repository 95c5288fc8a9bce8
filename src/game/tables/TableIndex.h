#pragma once

#include <map>
#include <utility>
#include <vector>

namespace game {

// Rows by key, in the order they were added. Adding a key that is already present does
// nothing: the first row with a key wins. Row pointers stay valid once adding has finished.
template <typename Key, typename Row>
class TableIndex {
public:
    // False when the key was already present and the row was skipped.
    bool Add(const Key& key, const Row& row) {
        if (m_positions.contains(key)) return false;
        m_positions.emplace(key, m_rows.size());
        m_rows.push_back(row);
        return true;
    }

    const Row* Find(const Key& key) const {
        auto found = m_positions.find(key);
        return found == m_positions.end() ? nullptr : &m_rows[found->second];
    }

    const std::vector<Row>& rows() const { return m_rows; }
    size_t size() const { return m_rows.size(); }

    void Clear() {
        m_rows.clear();
        m_positions.clear();
    }

private:
    std::vector<Row> m_rows;
    std::map<Key, size_t, std::less<>> m_positions;
};

}  // namespace game
