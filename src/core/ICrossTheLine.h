#pragma once

namespace sawfly {

// Reacts when it leaves the finish line's volume.
class ICrossTheLine {
public:
    virtual ~ICrossTheLine() = default;
    virtual void ExecuteAfterCrossingTheFinishLine() = 0;
};

}  // namespace sawfly
