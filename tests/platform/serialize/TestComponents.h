/*
 * Supplies components whose loaded state or hook calls a test can check. EveryKind spans plain
 * values, containers, nested records and references; LevelInfo and Waypoint give it records inside
 * vectors, and Target can be referred to by its class or by the Damageable interface. Recorder
 * keeps its results in statics instead, so a test resets it before creating the objects it wants
 * counted.
 */
#pragma once
// Components used by the serialization tests: one holds a field of every kind.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/reflect/RecordTable.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/Template.h"

namespace sf::test {

// Sleepy follows Angry and so is 6: the values 0, 5, 6 differ from the positions 0, 1, 2, which
// tells a value apart from an index.
enum class Mood { Calm, Angry = 5, Sleepy };
SF_ENUM(Mood, Calm, Angry, Sleepy)

struct Waypoint {
    glm::vec3 at{0.0f};
    Mood mood = Mood::Calm;
    // EveryKind reaches this through levels and then waypoints, so the reference sits two vectors
    // deep.
    Ref<Transform> marker;
};
SF_RECORD(Waypoint, r) {
    r.Field("at", &Waypoint::at).Field("mood", &Waypoint::mood).Field("marker", &Waypoint::marker);
}

struct LevelInfo {
    std::string title;
    int32_t stars = 0;
    std::vector<Waypoint> waypoints;
};
SF_RECORD(LevelInfo, r) {
    r.Field("title", &LevelInfo::title)
        .Field("stars", &LevelInfo::stars)
        .Field("waypoints", &LevelInfo::waypoints);
}

// Something a component can be asked for without knowing its class.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void Hit() = 0;
};

class Target : public Component, public Damageable {
    SF_COMPONENT(Target, Component)
    void Hit() override { ++hits; }
    int32_t hits = 0;
};

class Decoy : public Component {
    SF_COMPONENT(Decoy, Component)
    float weight = 1.0f;
};

class EveryKind : public Component {
    SF_COMPONENT(EveryKind, Component)
    bool flag = false;
    int32_t count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 weights{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color32 tint;
    Color glow;
    Mood mood = Mood::Calm;
    std::array<int32_t, 3> triple{};
    std::vector<float> samples;
    std::vector<std::vector<std::string>> nested;
    LevelInfo level;
    std::vector<LevelInfo> levels;
    Ref<SceneObject> other;
    Ref<Transform> anchor;
    Ref<Target> target;
    // Damageable is not a Component; a Target fits here because it derives from both.
    Ref<Damageable> victim;
    std::vector<Ref<SceneObject>> crowd;
    AssetRef<Mesh> mesh;
    TemplateRef spawn;
};

}  // namespace sf::test

namespace sf::test {

// Counts its hooks in class-wide counters (reset by each test).
class Recorder : public Component {
    SF_COMPONENT(Recorder, Component)
    void OnCreate() override {
        ++creates;
        // One string shared by all recorders shows order across objects: two created and then both
        // started give "ccss".
        events += 'c';
    }
    void OnStart() override {
        ++starts;
        events += 's';
    }
    void OnFrame() override { ++frames; }
    static void Reset() {
        creates = starts = frames = 0;
        events.clear();
    }
    static inline int creates = 0;
    static inline int starts = 0;
    static inline int frames = 0;
    // 'c' per creation hook, 's' per start hook, in call order.
    static inline std::string events;
};

}  // namespace sf::test
