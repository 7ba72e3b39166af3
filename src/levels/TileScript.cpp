/*
 * Picks the path segment a tile uses by scanning its list in order, and stores the result at the
 * start hook.
 */
#include "levels/TileScript.h"

#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(TileScript, type) {
    type.Field("AllSegmentsInMe", &TileScript::AllSegmentsInMe);
}

void TileScript::OnStart() {
    ActivePathSegment = ReturnActivePathSegment();
}

PathSegmentInformation* TileScript::ReturnActivePathSegment() const {
    for (const sf::Ref<PathSegmentInformation>& segment : AllSegmentsInMe) {
        // Get may give null, so such entries are skipped before their object is asked.
        if (PathSegmentInformation* live = segment.Get();
            live != nullptr && live->sceneObject().activeSelf()) {
            return live;
        }
    }
    return nullptr;
}

}  // namespace sawfly
