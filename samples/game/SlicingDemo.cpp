// Sandbox: a cube, a geodesic sphere and an open sheet, each cut over and over by a turning, tilted
// plane; the halves fall onto a ground and the negative one is knocked up, caps facing out.
// Headless it prints each cut's halves with their vertex and triangle counts.
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cutting/CutShapes.h"
#include "cutting/Sliceable.h"
#include "cutting/Slicer.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/math/Vector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sawfly {
namespace {

// Each call makes a new material, so recolouring one shape leaves the others alone. Two-sided
// drawing is asked for only by the sheet, which is open and shows its back as it tumbles.
std::shared_ptr<sf::Material> Colored(float r, float g, float b, bool twoSided = false) {
    auto material = std::make_shared<sf::Material>("Standard");
    material->SetColor(sf::Color(r, g, b));
    material->twoSided = twoSided;
    return material;
}

// Every `interval` seconds puts the next shape up and cuts it; halves older than `lifetime` seconds
// are removed.
class DemoSlicingDirector : public sf::Component {
    SF_COMPONENT(DemoSlicingDirector, sf::Component)
    std::function<void(const std::string&)> report;
    float interval = 1.5f;
    float lifetime = 4.0f;

    void OnStart() override {
        // CutNext indexes this list modulo its size, so it must be filled before the first cut; an
        // empty list would mean a division by zero.
        shapes_ = {{"Cube", CutShapes::Cube(), Colored(0.9f, 0.45f, 0.2f), true, false},
                   {"Sphere", CutShapes::Icosphere(6, true, 0.6f), Colored(0.3f, 0.7f, 0.9f), true, false},
                   {"Sheet", CutShapes::Sheet(8, 0.18f), Colored(0.5f, 0.85f, 0.4f, true), false, true}};
    }

    void OnFrame() override {
        const double now = engine().time().time();
        // Erasing moves the next entry into slot i, so i advances only when an entry is kept.
        for (size_t i = 0; i < halves_.size();) {
            if (now - halves_[i].born > lifetime) {
                // The reference can be empty if the half is already gone; the entry is dropped
                // either way.
                if (sf::SceneObject* half = halves_[i].object.Get())
                    sf::SceneObject::Destroy(*half);
                halves_.erase(halves_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        // The small margin absorbs rounding in the summed times. As next_ starts at 0, the first
        // cut comes on the first frame.
        if (now + 1e-9 < next_)
            return;
        // Stepping from the due time instead of from now keeps the rhythm: a cut made at 1.52
        // still leaves the next one due at 3.0. After a long stall the missed cuts are made up,
        // one per frame.
        next_ += interval;
        CutNext(now);
    }

private:
    struct Shape {
        const char* name;
        std::shared_ptr<sf::Mesh> mesh;
        std::shared_ptr<sf::Material> material;
        bool solid;
        bool reverse;
    };
    struct Half {
        sf::Ref<sf::SceneObject> object;
        double born;
    };

    void CutNext(double now) {
        // Cuts 0, 1 and 2 take the cube, the sphere and the sheet, and cut 3 is the cube again, by
        // then turned to 60 degrees.
        const Shape& shape = shapes_[count_ % shapes_.size()];
        sf::SceneObject& target = sf::SceneObject::Create(shape.name);
        target.transform().SetPosition(glm::vec3(0.0f, 1.5f, 0.0f));
        target.transform().SetEulerAngles(glm::vec3(0.0f, 20.0f * static_cast<float>(count_), 0.0f));
        target.AddComponent<sf::MeshFilter>().mesh = shape.mesh;
        target.AddComponent<sf::MeshRenderer>().sharedMaterials = {shape.material};
        Sliceable& marker = target.AddComponent<Sliceable>();
        marker.SetIsSolid(shape.solid);
        marker.SetReverseWireTriangles(shape.reverse);
        marker.SetUseGravity(true);

        // The normal leans 0.4 sideways for 1 up, about 22 degrees off vertical, and its lean
        // turns 0.7 radians per cut. It is not unit length here, hence the normalising before the
        // push below.
        const float angle = 0.7f * static_cast<float>(count_);
        const glm::vec3 normal(0.4f * std::cos(angle), 1.0f, 0.4f * std::sin(angle));
        const Plane plane = Plane::FromNormalAndPoint(normal, glm::vec3(0.05f, 0.0f, 0.0f));
        const auto halves = Slicer::Slice(plane, target);
        // The target goes only after Slice has used it; from here on the two halves stand in for
        // it.
        sf::SceneObject::Destroy(target);
        if (sf::RigidBody* body = halves[1]->GetComponent<sf::RigidBody>()) {
            // The push runs against the normal, but the lift outweighs it. For the first cut the
            // unit normal is about (0.37, 0.93, 0), so the impulse is about (-0.37, 2.07, 0).
            body->AddForce(sf::NormalizeSafe(normal) * -1.0f + sf::kUp * 3.0f, sf::ForceMode::Impulse);
        }
        std::string line;
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "t=%.2f cut %d:", now, count_ + 1);
        line = buffer;
        for (const auto& half : halves) {
            const sf::Mesh& mesh = *half->GetComponent<sf::MeshFilter>()->mesh;
            // The triangle list is flat, three indices each, so 36 indices print as 12 triangles.
            // A text too long for the buffer is cut short, not written past its end.
            std::snprintf(buffer, sizeof buffer, " %s %zu vertices %zu triangles;", half->name().c_str(),
                          mesh.vertexCount(), mesh.triangles().size() / 3);
            line += buffer;
            // Both halves get the same birth time, so they expire on the same frame.
            halves_.push_back({half, now});
        }
        // Calling an empty std::function throws, so the line is dropped when nobody listens.
        if (report)
            report(line);
        ++count_;
    }

    std::vector<Shape> shapes_;
    std::vector<Half> halves_;
    double next_ = 0.0;
    int count_ = 0;
};

SF_REGISTER(DemoSlicingDirector, type) {
    type.Field("interval", &DemoSlicingDirector::interval).Field("lifetime", &DemoSlicingDirector::lifetime);
}

}  // namespace

SF_DEMO(SlicingSandbox, "slicing",
        "a cube, a sphere and a sheet cut again and again; the halves fall apart") {
    sf::Scene& scene = context.scene;
    sf::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(glm::vec3(0.0f, 3.0f, -5.0f));
    camera.transform().LookAt(glm::vec3(0.0f, 1.0f, 0.0f));
    camera.AddComponent<sf::Camera>();
    sf::SceneObject& light = scene.CreateObject("Light");
    light.transform().SetEulerAngles(glm::vec3(50.0f, -30.0f, 0.0f));
    light.AddComponent<sf::Light>();

    sf::SceneObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground.transform().SetLocalScale(glm::vec3(12.0f, 1.0f, 12.0f));
    ground.AddComponent<sf::MeshFilter>().mesh = CutShapes::Cube();
    ground.AddComponent<sf::MeshRenderer>().sharedMaterials = {Colored(0.35f, 0.35f, 0.38f)};
    ground.AddComponent<sf::BoxCollider>();

    // Setting the report after adding the component is fine, because OnStart does not use it and
    // CutNext checks it.
    scene.CreateObject("Director").AddComponent<DemoSlicingDirector>().report = context.report;
}

}  // namespace sawfly
