#pragma once
// Shared by the physics tests: a component that records the overlap hooks it receives, and a
// component that moves its object a fixed step along x in every physics step.

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sf::test {

struct OverlapRecord {
    std::string receiver;  // object of the receiving component
    std::string kind;      // "begin" or "end"
    std::string other;     // object of the other collider
    float x;               // receiver's world x at the call
};

class OverlapJournal : public Component {
    SF_COMPONENT(OverlapJournal, Component)
    std::vector<OverlapRecord>* records = nullptr;
    void OnOverlapBegin(Collider& other) override { Note("begin", other); }
    void OnOverlapEnd(Collider& other) override { Note("end", other); }
    void Note(const char* kind, Collider& other) {
        if (records != nullptr) {
            records->push_back(
                {sceneObject().name(), kind, other.sceneObject().name(), transform().position().x});
        }
    }
};

class StepMover : public Component {
    SF_COMPONENT(StepMover, Component)
    glm::vec3 delta{0.1f, 0.0f, 0.0f};
    void OnPhysicsStep() override { transform().SetPosition(transform().position() + delta); }
};

class PhysicsTest : public EngineTest {
protected:
    SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                     SceneObject* parent = nullptr) {
        SceneObject& o = Make(name, parent);
        o.transform().SetPosition(position);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    OverlapJournal& Journal(SceneObject& o) {
        OverlapJournal& j = o.AddComponent<OverlapJournal>();
        j.records = &records;
        return j;
    }
    std::vector<OverlapRecord> Of(const std::string& receiver) const {
        std::vector<OverlapRecord> out;
        for (const OverlapRecord& r : records) {
            if (r.receiver == receiver) {
                out.push_back(r);
            }
        }
        return out;
    }
    static std::string Kinds(const std::vector<OverlapRecord>& list) {
        std::string s;
        for (const OverlapRecord& r : list) {
            s += (s.empty() ? "" : ",") + r.kind + ":" + r.other;
        }
        return s;
    }
    std::vector<OverlapRecord> records;
};

}  // namespace sf::test
