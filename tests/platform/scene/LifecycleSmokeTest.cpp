/*
 * Takes one recording component through its life, from creation to delayed destruction, and
 * compares the journal of its hooks with the exact expected order.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace sf::test {
namespace {

std::vector<std::string>* gJournal = nullptr;

class Recorder : public Component {
    SF_COMPONENT(Recorder, Component)
    std::string label = "r";
    void Note(const char* hook) {
        if (gJournal)
            gJournal->push_back(label + "." + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
};

SF_REGISTER(Recorder, type) {
    type.Operation("Ping", &Recorder::Ping);
}

class LifecycleSmoke : public EngineTest {
protected:
    // The global must point at the journal before a Recorder is added. The destructor clears it
    // before the vector goes, and Note drops hooks fired after that.
    LifecycleSmoke() { gJournal = &journal; }
    ~LifecycleSmoke() override { gJournal = nullptr; }
    std::vector<std::string> journal;
};

TEST_F(LifecycleSmoke, AddDestroyAndInvoke) {
    SceneObject& a = Make("a");
    Recorder& r = a.AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
    Tick();
    r.Invoke("Ping", 0.05f);
    Tick(4);
    SceneObject::Destroy(a);
    Ref<Recorder> ref(r);
    EXPECT_TRUE(ref);
    Tick();
    EXPECT_FALSE(ref);
    // Invoked after the first tick with a delay of 0.05 s, the ping lands after three more frames.
    // Destroy waits for the next tick: the object still gets one frame, then disable and destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.frame", "r.frame",
                                                 "r.frame", "r.frame", "r.ping", "r.frame", "r.frame",
                                                 "r.disable", "r.destroy"}));
}

}  // namespace
}  // namespace sf::test
