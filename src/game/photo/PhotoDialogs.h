#pragma once

#include <functional>

namespace game {

// The photo mode's dialogs: portrait ones over the portrait screen, with texts by key.
class PhotoDialogs {
public:
    // An OK notice; OK runs `ok` (when given) and closes it.
    static void OpenOk(const char* titleKey, const char* messageKey, std::function<void()> ok = {});
    // The same as a landscape dialog, for when the screen is not turned yet.
    static void OpenLandscapeOk(const char* titleKey, const char* messageKey,
                                std::function<void()> ok = {});
    // A question: OK runs `ok`, Cancel only closes it.
    static void AskOkCancel(const char* titleKey, const char* messageKey, std::function<void()> ok);
};

}  // namespace game
