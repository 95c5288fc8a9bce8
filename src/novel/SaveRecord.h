#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"
#include "novel/GraphicObject.h"
#include "novel/MessagePage.h"
#include "novel/Selection.h"
#include "novel/Value.h"

namespace novel {

// A place in the script that survives edits elsewhere: a label and the number of rows after
// it. An empty label means rows from the start of the sheet named by `file`.
struct SavedPosition {
    std::string label;
    std::string file;
    int offset = 0;
};

// A game in progress, small enough to write on every save: where the scenario stands, its call
// stack, parameters, layers, music and the page being read. Versioned; older versions are
// upgraded on load.
struct SaveRecord {
    static constexpr int CurrentVersion = 1;

    SavedPosition position;  // the row to run again on load
    std::vector<SavedPosition> callStack;
    std::vector<std::pair<std::string, Value>> parameters;
    std::vector<GraphicObject> layers;
    std::string music;
    std::string ambience;
    bool isMessageWindowShown = true;
    // A page written over several rows keeps what came before the saved row.
    std::optional<Speaker> pageSpeaker;
    std::string pageText;
    bool isPageOpen = false;
    std::vector<Selection> selections;

    base::Json ToJson() const;
    // Fails with BadData on a record that is not one, or one from a newer engine.
    static base::Result<SaveRecord> FromJson(const base::Json& json);
};

}  // namespace novel
