/*
 * Defines the interface through which the game reports progression events to an analytics service,
 * with an optional score that may be left out.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sf {

enum class ProgressionStatus { Start, Complete, Fail };

// A game-analytics SDK.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                                     std::optional<int32_t> score = std::nullopt) = 0;
};

}  // namespace sf
