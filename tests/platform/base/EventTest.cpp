/*
 * Checks the handler list of Event: calling order, removal by identity, changes made during a
 * raise, exceptions, and connections that take out their own entry. Most handlers are Listener
 * methods that append the name and the value to one shared list, so "b2" means that b ran in the
 * raise of 2. A raise works on the handlers present when it began; what a handler adds or removes
 * counts from the next raise. Events hold the addresses of listeners, so a listener must stay in
 * place while its entries can be raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Event.h"

namespace sf {
namespace {

// A handler object with several methods, because identity is the pair of object and method: Hear
// and Other of one listener are different entries.
struct Listener {
    std::string name;
    std::vector<std::string>* calls = nullptr;
    Event<int>* event = nullptr;
    // Set by the test before raising; RemoveVictim removes this listener's Hear entry, and
    // AddRecruit adds the recruit's.
    Listener* victim = nullptr;
    Listener* recruit = nullptr;

    void Hear(int value) { calls->push_back(name + std::to_string(value)); }
    void Other(int value) { calls->push_back(name + "-other" + std::to_string(value)); }
    // Records itself first, then changes the list while the raise is still going through it.
    void RemoveVictim(int value) {
        Hear(value);
        event->Remove(victim, &Listener::Hear);
    }
    void AddRecruit(int value) {
        Hear(value);
        event->Add(recruit, &Listener::Hear);
    }
    void Throw(int) { throw std::runtime_error("handler failed"); }
};

class EventTest : public ::testing::Test {
protected:
    // The listener points into the fixture, which outlives it. Register the address of the test's
    // own variable, not of this return value.
    Listener Make(const std::string& name) { return Listener{name, &calls, &event}; }
    std::vector<std::string> calls;
    Event<int> event;
};

TEST_F(EventTest, StartsWithOneDoNothingHandler) {
    // The count includes the built-in handler that does nothing, so it is one higher than the
    // number added, and Clear goes back to 1, not 0.
    EXPECT_EQ(event.handlerCount(), 1u);
    event.Raise(1);
    EXPECT_TRUE(calls.empty());
    event.Clear();
    EXPECT_EQ(event.handlerCount(), 1u);
}

TEST_F(EventTest, RaisesInOrderAndRemoveTakesTheLastEqualEntry) {
    Listener a = Make("a");
    Listener b = Make("b");
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Hear);
    event.Add(&a, &Listener::Other);
    event.Add(&a, &Listener::Hear);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a-other1", "a1"}));

    calls.clear();
    // Takes the fourth entry, not the first. Had the first gone, the order would be b2, a-other2,
    // a2.
    event.Remove(&a, &Listener::Hear);
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2", "a-other2"}));

    calls.clear();
    // Removes the remaining Hear entry of a; Other stays, as the method differs.
    event.Remove(&a, &Listener::Hear);
    event.Remove(&a, &Listener::Hear);  // none left: nothing happens
    event.Remove(&b, &Listener::Other);
    event(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3", "a-other3"}));
    EXPECT_EQ(event.Count(&a, &Listener::Other), 1u);
}

TEST_F(EventTest, HandlerRemovedDuringARaiseStillRunsInIt) {
    Listener remover = Make("remover");
    Listener victim = Make("victim");
    remover.victim = &victim;
    event.Add(&remover, &Listener::RemoveVictim);
    event.Add(&victim, &Listener::Hear);
    // The remover runs first and takes the victim out, yet "victim1" still appears; only the
    // second raise lacks it.
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover1", "victim1", "remover2"}));
}

TEST_F(EventTest, HandlerAddedDuringARaiseWaitsForTheNext) {
    Listener adder = Make("adder");
    Listener recruit = Make("recruit");
    adder.recruit = &recruit;
    event.Add(&adder, &Listener::AddRecruit);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder1"}));
    // Without this the second raise would add the recruit once more.
    event.Remove(&adder, &Listener::AddRecruit);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder1", "recruit2"}));
}

TEST_F(EventTest, ExceptionEndsTheRaiseAndReachesTheRaiser) {
    Listener a = Make("a");
    Listener b = Make("b");
    event.Add(&a, &Listener::Throw);
    event.Add(&b, &Listener::Hear);
    // The handler of b comes after the throwing one and is not reached.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, AnonymousHandlersRunButCannotBeRemovedByIdentity) {
    int sum = 0;
    event.Add([&](int v) { sum += v; });
    event.Raise(5);
    EXPECT_EQ(sum, 5);
    // The lambda plus the built-in handler.
    EXPECT_EQ(event.handlerCount(), 2u);
}

TEST_F(EventTest, ConnectionTakesOutItsOwnHandlerWhenItGoes) {
    Listener a = Make("a");
    Listener b = Make("b");
    event.Add(&a, &Listener::Hear);
    {
        // Works like Add, but the returned object owns the entry and removes it at the end of this
        // block.
        EventConnection held = event.Connect(&a, &Listener::Hear);
        event.Add(&b, &Listener::Hear);
        event.Raise(1);
        EXPECT_TRUE(held.connected());
    }
    // The connected entry (the second "a") went; the one added by identity stays.
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a1", "b1", "a2", "b2"}));
    EXPECT_EQ(event.Count(&a, &Listener::Hear), 1u);
}

TEST_F(EventTest, ConnectionWhoseEntryIsGoneRemovesNothingElse) {
    // Table: how the connected entry leaves before its connection does.
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas below capture nothing and so convert to it.
        void (*leave)(Event<int>&, Listener&);
    };
    const Case cases[] = {
        {"removed by identity", [](Event<int>& e, Listener& l) { e.Remove(&l, &Listener::Hear); }},
        {"cleared", [](Event<int>& e, Listener&) { e.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> local;
        Listener a{"a", &calls, &local};
        EventConnection held = local.Connect(&a, &Listener::Hear);
        c.leave(local, a);
        EXPECT_FALSE(held.connected());
        // An equal entry added after the connected one has left. Disconnect must go by its own
        // entry and not by identity, or it would remove this one.
        local.Add(&a, &Listener::Hear);
        held.Disconnect();
        EXPECT_EQ(local.Count(&a, &Listener::Hear), 1u);
    }
}

TEST_F(EventTest, ConnectionMovesAndOutlivesItsEvent) {
    int sum = 0;
    EventConnection kept;
    EXPECT_FALSE(kept.connected());
    {
        Event<int> local;
        EventConnection first = local.Connect([&](int v) { sum += v; });
        // The move hands the entry over: the source reports no connection, and its destruction at
        // the end of the block removes nothing.
        kept = std::move(first);
        EXPECT_FALSE(first.connected());
        local.Raise(3);
        EXPECT_TRUE(kept.connected());
    }
    EXPECT_EQ(sum, 3);
    // The event was destroyed with the block, and the connection can tell without touching it.
    EXPECT_FALSE(kept.connected());
    kept.Disconnect();  // the event is gone: nothing to do
}

TEST_F(EventTest, ConnectionDroppedDuringARaiseStillRunsInIt) {
    Listener victim = Make("victim");
    EventConnection victimConnection;
    // Connected first so that it runs before the victim. It captures victimConnection by
    // reference, which is filled in on the next line, before the first raise.
    EventConnection dropper = event.Connect([&](int) { victimConnection.Disconnect(); });
    victimConnection = event.Connect(&victim, &Listener::Hear);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"victim1"}));
}

}  // namespace
}  // namespace sf
