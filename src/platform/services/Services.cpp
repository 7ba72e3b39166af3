/*
 * Builds the default services around one shared journal. The three SDKs keep references to
 * journal_, which is declared before them and therefore constructed first and destroyed last.
 */
#include "platform/services/Services.h"

#include "platform/services/JournalAnalyticsSdk.h"
#include "platform/services/JournalAttributionSdk.h"
#include "platform/services/JournalSocialSdk.h"

namespace sf {

Services::Services(std::filesystem::path dataFolder)
    : journal_(std::move(dataFolder)),
      social_(std::make_unique<JournalSocialSdk>(journal_)),
      attribution_(std::make_unique<JournalAttributionSdk>(journal_)),
      analytics_(std::make_unique<JournalAnalyticsSdk>(journal_)) {}

Services::~Services() = default;

}  // namespace sf
