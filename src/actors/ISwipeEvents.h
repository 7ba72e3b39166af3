#pragma once

#include "actors/SwipeData.h"

namespace sawfly {

// Receiver of the swipes that a SwipeLogger on the same object forwards.
class ISwipeEvents {
public:
    virtual ~ISwipeEvents() = default;
    virtual void ExecuteSwipe(SwipeData _swipeData) = 0;
    virtual void ExecuteClick() = 0;
};

}  // namespace sawfly
