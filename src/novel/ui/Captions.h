#pragma once

#include <string>

namespace novel::ui {

// The words the playback views show of their own: the menu, the back log, the loading line and
// the end card. Japanese, the game's language, by default; a game with text tables sets its
// own before the views are built.
struct Captions {
    std::string backlogButton = "ログ";
    std::string hideButton = "非表示";
    std::string autoToggle = "オート";
    std::string skipToggle = "スキップ";
    std::string backlogTitle = "バックログ";
    std::string backlogClose = "閉じる";
    std::string loading = "読み込み中…";
    std::string endTitle = "おしまい";
    std::string endSubtitle = "お読みいただき、ありがとうございました。";
};

}  // namespace novel::ui
