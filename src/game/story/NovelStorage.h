#pragma once

#include <filesystem>

namespace novel {
class FileEncryption;
}

namespace game {

// Where the story's scenario engine keeps its own files (read marks, reading settings, saved
// games) and the key they are encrypted with. The story scene and the option page share it.
namespace NovelStorage {

// "novel" in the save folder; empty when the application has no save folder.
std::filesystem::path Folder();
// Gives the encryption the save store's scenario key: read at once, and asked for again only
// while unknown, so the engine's last write as the run ends (the system scene may go first)
// still has it. While no store is there (a run that starts at the story, before the system
// scene is loaded) the same key comes from the store's settings file.
void UseGameKey(novel::FileEncryption& encryption);

}  // namespace NovelStorage
}  // namespace game
