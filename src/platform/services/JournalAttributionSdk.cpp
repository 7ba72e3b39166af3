/*
 * Hands out one attribution connection per app key and journals what is done with it. The full key
 * serves only to look up the instance; the entries carry the masked form, which is computed once
 * and stored in the instance.
 */
#include "platform/services/JournalAttributionSdk.h"

namespace sf {

class JournalAttributionSdk::Instance final : public AttributionInstance {
public:
    Instance(EventJournal& journal, std::string maskedKey)
        : journal_(journal), maskedKey_(std::move(maskedKey)) {}
    void OptInParams(const std::vector<std::string>& parameterNames) override {
        journal_.Append("attribution", "OptInParams", {{"appKey", maskedKey_}, {"params", parameterNames}});
    }
    void Connect() override { journal_.Append("attribution", "Connect", {{"appKey", maskedKey_}}); }
    void SendEvent(std::string_view eventName) override {
        journal_.Append("attribution", "SendEvent", {{"appKey", maskedKey_}, {"event", eventName}});
    }

private:
    EventJournal& journal_;
    std::string maskedKey_;
};

JournalAttributionSdk::JournalAttributionSdk(EventJournal& journal) : journal_(journal) {}
// Defined here because destroying the map's unique_ptrs needs the complete Instance type.
JournalAttributionSdk::~JournalAttributionSdk() = default;

AttributionInstance& JournalAttributionSdk::GetInstance(std::string_view appKey) {
    auto it = instances_.find(appKey);
    // Only the first request for a key creates an instance and a journal entry. The map owns
    // instances through pointers, so references handed out earlier stay valid as more keys are
    // added.
    if (it == instances_.end()) {
        const std::string masked = EventJournal::Mask(appKey);
        journal_.Append("attribution", "GetInstance", {{"appKey", masked}});
        it = instances_.emplace(std::string(appKey), std::make_unique<Instance>(journal_, masked)).first;
    }
    return *it->second;
}

}  // namespace sf
