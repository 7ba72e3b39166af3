#pragma once

#include "platform/scene/Component.h"

namespace sawfly {

// Marks an object as cuttable by the blade and chooses how its halves are finished. Halves carry
// a marker of their own, so they can be cut again.
class Sliceable : public sf::Component {
    SF_COMPONENT(Sliceable, sf::Component)

    bool IsSolid() const { return _isSolid; }
    void SetIsSolid(bool value) { _isSolid = value; }
    bool ReverseWireTriangles() const { return _reverseWindTriangles; }
    void SetReverseWireTriangles(bool value) { _reverseWindTriangles = value; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool value) { _useGravity = value; }
    bool ShareVertices() const { return _shareVertices; }
    void SetShareVertices(bool value) { _shareVertices = value; }
    bool SmoothVertices() const { return _smoothVertices; }
    void SetSmoothVertices(bool value) { _smoothVertices = value; }

    // Scene data, read through the properties above.
    // A closed solid: the cut is closed with cap faces.
    bool _isSolid = true;
    // For non-solid objects: each half also gets a back-facing copy of its surface.
    bool _reverseWindTriangles = false;
    // The halves' rigid bodies fall under gravity.
    bool _useGravity = false;
    // Corners of split triangles reuse an existing vertex at the same position.
    bool _shareVertices = false;
    // The halves' vertex normals are recomputed from their faces.
    bool _smoothVertices = false;
};

}  // namespace sawfly
