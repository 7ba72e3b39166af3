/*
 * Stands in for a social SDK by journaling calls and running the game's callbacks directly, on the
 * caller's thread. Each call is journaled before its callback runs, so entries made inside a
 * callback come after it.
 */
#include "platform/services/JournalSocialSdk.h"

#include "platform/base/Errors.h"

namespace sf {

void JournalSocialSdk::Init(std::function<void()> onInitialized,
                            std::function<void(bool isGameShown)> onHide) {
    journal_.Append("social", "Init");
    initialized_ = true;
    // Stored before onInitialized runs, so that callback already finds the SDK initialised and its
    // hide callback in place.
    onHide_ = std::move(onHide);
    if (onInitialized)
        CallGuarded("social SDK init callback", [&] { onInitialized(); });
}

void JournalSocialSdk::ActivateApp() {
    journal_.Append("social", "ActivateApp");
}

void JournalSocialSdk::SetGameShown(bool shown) {
    journal_.Append("social", "HideCallback", {{"isGameShown", shown}});
    if (onHide_)
        CallGuarded("social SDK hide callback", [&] { onHide_(shown); });
}

}  // namespace sf
