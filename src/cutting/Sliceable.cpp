/*
 * Registers the marker's five finishing options as fields, each under the same name as the member
 * that holds it.
 */
#include "cutting/Sliceable.h"

namespace sawfly {

SF_REGISTER(Sliceable, type) {
    type.Field("_isSolid", &Sliceable::_isSolid)
        .Field("_reverseWindTriangles", &Sliceable::_reverseWindTriangles)
        .Field("_useGravity", &Sliceable::_useGravity)
        .Field("_shareVertices", &Sliceable::_shareVertices)
        .Field("_smoothVertices", &Sliceable::_smoothVertices);
}

}  // namespace sawfly
