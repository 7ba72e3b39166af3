#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace sf {

class Canvas;

// An axis-aligned rectangle in pixels, origin bottom-left.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Layout of a UI element relative to the rectangle of its parent (the nearest ancestor with a
// RectTransform; the canvas object's own rectangle is the whole screen). All lengths are canvas
// units (pixels of the 1080 x 1920 reference screen), converted to pixels by the canvas scale.
//   anchorMin/anchorMax  fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right); equal
//                        anchors pin a point, different ones stretch with the parent
//   sizeDelta            size added to the span between the anchors (the size when they are equal)
//   pivot                fraction of this rectangle that sits at the anchored position
//   anchoredPosition     offset of the pivot from the pivot-weighted point between the anchors
// The x and y of the object's Transform local scale scale the laid-out rectangle about its pivot,
// and its descendants with it (a pressed button shrinks, a star pops); layout itself is unscaled,
// so children are placed in the parent's rectangle at rest. Position and rotation are not used.
class RectTransform : public Component {
    SF_COMPONENT(RectTransform, Component)

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};

    // Stretch to the parent's full rectangle.
    void StretchToParent();
    // Rectangle in pixels on the current screen, scaled as above; the whole screen when no canvas is
    // above it.
    ScreenRect screenRect() const;
    // The rectangle at rest: as screenRect() without this element's own scale (its ancestors' still
    // apply). Hit tests use it, so a button that shrinks while pressed keeps its reach.
    ScreenRect restRect() const;
    // Product of the local scales from the canvas down to this element (x, y); text is drawn at its
    // font size times the canvas scale times drawScale().y.
    glm::vec2 drawScale() const;
    // Rectangle in canvas units inside `parent` (also canvas units).
    ScreenRect LocalRect(const ScreenRect& parent) const;
    // The canvas this element belongs to (on this object or an ancestor), or nullptr.
    Canvas* canvas() const;

private:
    struct Placement {
        ScreenRect rect;
        glm::vec2 scale{1.0f};
    };
    Placement Place(bool withOwnScale) const;
};

}  // namespace sf
