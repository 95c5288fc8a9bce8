/*
 * Indexes the picture rows of the loaded tables by id and answers queries by usage or by id.
 */
#include "game/tables/CharacterImageManager.h"

namespace game {

std::vector<CharacterImage::Data> CharacterImageManager::GetList(Usage usage) const {
    std::vector<CharacterImage::Data> list;
    for (const auto& row : m_list.rows()) {
        // Scans the rows and copies each match, so the result does not depend on the index
        // afterwards.
        if (row.usage == static_cast<int>(usage)) list.push_back(row);
    }
    return list;
}

std::optional<std::string> CharacterImageManager::GetCharacterImageAssetKey(int imageId) const {
    const CharacterImage::Data* row = Get(imageId);
    if (!row) return std::nullopt;
    return row->path;
}

void CharacterImageManager::Convert(const std::vector<CharacterImage>& tables) {
    for (const auto& table : tables) {
        for (const auto& row : table.rows()) m_list.Add(row.id, row);
    }
}

}  // namespace game
