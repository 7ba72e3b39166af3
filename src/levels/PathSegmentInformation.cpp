/*
 * Registers the segment's waypoint list as a stored field.
 */
#include "levels/PathSegmentInformation.h"

namespace sawfly {

SF_REGISTER(PathSegmentInformation, type) {
    type.Field("WayPoints", &PathSegmentInformation::WayPoints);
}

}  // namespace sawfly
