#include "platform/render/MeshFilter.h"

namespace sf {

SF_REGISTER(MeshFilter, type) {
    type.Field("mesh", &MeshFilter::mesh);
}

}  // namespace sf
