#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "wire/DbElement.h"

namespace game {

// The server steps shared by the end of a chapter and the end of the prologue. Each routine
// reports through `succeeded`; a failure has already been handed to the common handling (the
// error dialog that returns to the boot scene), and the caller stops there.
class StoryEndSync {
public:
    enum class Play { Chapter, AfterStory, Prologue, Num };

    // Posts the Story, Time and Unlock records, in this order.
    static engine::Routine CoPostStoryRecords(bool& succeeded);
    // Posts the chapter's start date (not for an after-story or the prologue).
    static engine::Routine CoPostStartDate(bool& succeeded);
    // Refreshes the server's element totals, then adds what brings the interval time, the
    // carry-over time and the favourability in line with the local records.
    static engine::Routine CoSyncElements(Play play, bool& succeeded);

    // The additions that make the server's totals (as last refreshed) equal the local values.
    // A chapter cancels the server's carry-over (the wait just started used it up); an
    // after-story leaves the wait alone, so the server's carry-over comes to the local value.
    static std::vector<wire::DbElement> ElementsInLine(Play play);
};

}  // namespace game
