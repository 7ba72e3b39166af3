/*
 * Translates analytics calls into journal entries under the service name "analytics". The status
 * enum is written as text, so the journal stays readable without the enum's numbers.
 */
#include "platform/services/JournalAnalyticsSdk.h"

namespace sf {
namespace {

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

}  // namespace

void JournalAnalyticsSdk::Initialize() {
    initialized_ = true;
    journal_.Append("analytics", "Initialize");
}

void JournalAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                                              std::optional<int32_t> score) {
    nlohmann::json args = {{"status", StatusName(status)}, {"progression", progression}};
    // The key is left out when there is no score, which keeps "no score" distinct from a score of
    // 0.
    if (score)
        args["score"] = *score;
    journal_.Append("analytics", "NewProgressionEvent", std::move(args));
}

}  // namespace sf
