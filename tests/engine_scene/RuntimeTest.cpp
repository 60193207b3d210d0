/*
 * Drives the runtime frame by frame and checks which callbacks and coroutine steps ran, and in
 * what order. Recording behaviours append to one shared list, which the fixture empties before
 * each test and the tests clear again to look at a single step. Some calls act at once, such as
 * waking, enabling and immediate destruction, while starts, updates, delayed destruction and
 * resumed tasks wait for a frame. The later tests add behaviours that throw, and then tasks that
 * wait, fail, are stopped or destroy their own owner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"

using namespace kelp;

namespace {

// Shared by all recorders, so the order of calls across different objects can be compared too.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
    KELP_OBJECT(Recorder, Behaviour)
public:
    // Usually changed after AddComponent, by which time Awake and OnEnable of an active object
    // have already been logged under the default tag.
    std::string tag = "r";
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(tag + (p ? ".Pause" : ".Resume")); }
};

class RuntimeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Cleared after the base set-up, so calls left over from an earlier test or made during
        // set-up do not count.
        g_calls.clear();
    }
};

} // namespace

TEST_F(RuntimeTest, CallbacksRunInFrameOrder) {
    auto q = Quarl::Create("q");
    q->AddComponent<Recorder>();
    // Waking and enabling happen inside AddComponent; Start waits for the first frame and comes
    // before that frame's passes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(RuntimeTest, InactiveObjectsWakeWhenActivated) {
    auto q = Quarl::Create("q");
    q->SetActive(false);
    auto* r = q->AddComponent<Recorder>();
    frames(2);
    // On an inactive object not even Awake runs, however many frames pass.
    EXPECT_TRUE(g_calls.empty());
    q->SetActive(true);
    frames(1);
    EXPECT_EQ(g_calls[0], "r.Awake");
    EXPECT_EQ(g_calls[2], "r.Start");
    g_calls.clear();
    // Disabling calls OnDisable at once, without a frame. The size of 1 after the next frame shows
    // that a disabled behaviour gets no further callbacks.
    r->setEnabled(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    frames(1);
    EXPECT_EQ(g_calls.size(), 1u);
}

// A started behaviour that runs again (enabled, or its object activated) is in every pass from
// then on; made to run again by an earlier behaviour's Update it joins that pass, by a later
// one's it joins from the next pass.
TEST_F(RuntimeTest, ABehaviourRunningAgainRejoinsThePasses) {
    struct Trigger : Behaviour {
        KELP_OBJECT(Trigger, Behaviour)
    public:
        std::function<void()> action = [] {};
        // Puts an empty action in place before running the old one, so an action fires once and
        // the following frames do nothing.
        void Update() override { std::exchange(action, [] {})(); }
    };
    enum class When { BetweenFrames, EarlierUpdate, LaterUpdate };
    struct Case {
        When when;
        bool byObject;
        std::vector<std::string> frame;
    };
    const std::vector<std::string> all = {"x.FixedUpdate", "x.Update", "x.LateUpdate"};
    // The fixed pass is over by the time any Update runs, so a behaviour switched on during Update
    // misses it. Switched on by a later object, it has missed its turn in the Update pass as well,
    // and LateUpdate is the first it joins.
    const Case cases[] = {
        {When::BetweenFrames, false, {"x.OnEnable", "x.FixedUpdate", "x.Update", "x.LateUpdate"}},
        {When::BetweenFrames, true, {"x.OnEnable", "x.FixedUpdate", "x.Update", "x.LateUpdate"}},
        {When::EarlierUpdate, false, {"x.OnEnable", "x.Update", "x.LateUpdate"}},
        {When::EarlierUpdate, true, {"x.OnEnable", "x.Update", "x.LateUpdate"}},
        {When::LaterUpdate, false, {"x.OnEnable", "x.LateUpdate"}},
        {When::LaterUpdate, true, {"x.OnEnable", "x.LateUpdate"}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(static_cast<int>(c.when)) + (c.byObject ? " by object" : " enabled");
        // Creation order decides update order, so these three lines place x between the two
        // triggers.
        Ref<Quarl> early = Quarl::Create("early");
        Ref<Quarl> xq = Quarl::Create("x");
        Ref<Quarl> late = Quarl::Create("late");
        auto* before = early->AddComponent<Trigger>();
        auto* x = xq->AddComponent<Recorder>();
        x->tag = "x";
        auto* after = late->AddComponent<Trigger>();
        auto run = [&](bool on) {
            if (c.byObject) xq->SetActive(on);
            else x->setEnabled(on);
        };
        // Lets x start while it is on, which keeps Start out of the lists compared below. The
        // frame after switching it off then runs without it.
        frames(1);
        run(false);
        frames(1);
        g_calls.clear();
        if (c.when == When::BetweenFrames) run(true);
        else (c.when == When::EarlierUpdate ? before : after)->action = [&] { run(true); };
        frames(1);
        EXPECT_EQ(g_calls, c.frame) << label;
        g_calls.clear();
        // The second frame checks that x is back in each pass exactly once, neither lost nor
        // entered twice.
        frames(1);
        EXPECT_EQ(g_calls, all) << label;
        // The next case creates the same three objects again, so these must be gone and whatever
        // their removal logged must be cleared.
        for (Quarl* q : {early.get(), xq.get(), late.get()}) DestroyImmediate(q);
        g_calls.clear();
    }
}

// The queue of behaviours waiting for Start: some destroyed or disabled in the frame they were
// made, one destroyed by another's Start; the others start once, in creation order.
TEST_F(RuntimeTest, PendingStartsSurviveDestroysAndDisables) {
    std::vector<Recorder*> made;
    std::vector<Ref<Quarl>> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(Quarl::Create("q" + std::to_string(i)));
        made.push_back(objects.back()->AddComponent<Recorder>());
        made.back()->tag = std::to_string(i);
    }
    // These two are destroyed and the next one disabled while they still wait for Start, so the
    // queue must cope with entries that are dead or switched off.
    DestroyImmediate(objects[1].get());
    DestroyImmediate(objects[4].get());
    made[2]->setEnabled(false);
    struct Killer : Behaviour {
        Quarl* victim = nullptr;
        void Start() override { DestroyImmediate(victim); }
    };
    // Made after the recorders, so it starts after them: it destroys one made after itself.
    auto killer = Quarl::Create("killer")->AddComponent<Killer>();
    auto late = Quarl::Create("late");
    late->AddComponent<Recorder>()->tag = "late";
    // The victim is still waiting in the queue when the killer's Start destroys it, so the queue
    // changes while it is being worked through.
    killer->victim = late.get();
    g_calls.clear();
    frames(1);
    std::vector<std::string> starts;
    for (auto& c : g_calls)
        if (c.ends_with(".Start")) starts.push_back(c);
    // Recorders 1 and 4 are dead, 2 is disabled, and the late one is destroyed before its turn.
    EXPECT_EQ(starts, (std::vector<std::string>{"0.Start", "3.Start", "5.Start"}));

    g_calls.clear();
    // Enabling it later must still give it its one Start; the second frame would show a repeat.
    made[2]->setEnabled(true);
    frames(2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "2.Start"), 1);
}

TEST_F(RuntimeTest, DeferredAndImmediateDestroy) {
    auto a = Quarl::Create("a");
    a->AddComponent<Recorder>()->tag = "a";
    auto child = Quarl::Create("child", a->transform());
    child->AddComponent<Recorder>()->tag = "c";
    frames(1);
    g_calls.clear();
    Destroy(a.get());
    // Destroy just marks the object; it stays alive until the frame has run, and then its child
    // goes with it.
    EXPECT_TRUE(a->alive());
    frames(1);
    EXPECT_FALSE(a->alive());
    EXPECT_FALSE(child->alive());
    EXPECT_TRUE(Runtime::instance().roots().empty());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "c.OnDestroy"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "a.OnDestroy"), g_calls.end());

    auto b = Quarl::Create("b");
    DestroyImmediate(b.get());
    // The reference keeps the object's memory, so a destroyed object can still be asked whether it
    // is alive.
    EXPECT_FALSE(b->alive());
    EXPECT_EQ(b->transform(), nullptr);
}

TEST_F(RuntimeTest, TimedDestroyWaitsForGameTime) {
    auto a = Quarl::Create("a");
    Destroy(a.get(), 0.1f);
    frames(5);   // game time 0.08 at the end of frame 5
    EXPECT_TRUE(a->alive());
    // Frames 6 and 7 run at game times 0.10 and 0.12, so the delay of 0.1 has passed by the end of
    // the second, however it rounds.
    frames(2);
    EXPECT_FALSE(a->alive());
}

TEST_F(RuntimeTest, SceneChangeKeepsMarkedRoots) {
    auto keep = Quarl::Create("keep");
    keep->setDontDestroyOnLoad(true);
    auto drop = Quarl::Create("drop");
    auto keptByChild = Quarl::Create("keptByChild");
    // Marking a child keeps the whole tree under its root, not the child alone.
    Quarl::Create("child", keptByChild->transform())->setDontDestroyOnLoad(true);
    std::string loaded;
    Runtime::instance().AddSceneLoadedListener([&](const std::string& n) { loaded = n; });
    // The change takes effect within the call: the old roots are gone, the new scene's objects are
    // built by the callback and the listener has run, all without a frame.
    Runtime::instance().LoadScene("Next", [] { Quarl::Create("fresh"); });
    EXPECT_TRUE(keep->alive());
    EXPECT_TRUE(keptByChild->alive());
    EXPECT_FALSE(drop->alive());
    EXPECT_EQ(loaded, "Next");
    EXPECT_NE(Quarl::Find("fresh"), nullptr);
}

TEST_F(RuntimeTest, PauseReachesActiveBehaviours) {
    auto q = Quarl::Create("q");
    q->AddComponent<Recorder>();
    g_calls.clear();
    Runtime::instance().SetPaused(true);
    Runtime::instance().SetPaused(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Pause", "r.Resume"}));
}

TEST_F(RuntimeTest, DeferAwakeScopeWakesAfterSetup) {
    auto q = Quarl::Create("q");
    Recorder* r;
    {
        // While the scope lives, waking is held back, so fields can be set before Awake reads
        // them. Awake and OnEnable then run when the scope closes, which is why both appear under
        // the new tag.
        Runtime::DeferAwakeScope scope;
        r = q->AddComponent<Recorder>();
        r->tag = "late";
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(RuntimeTest, DestroyingSelfDuringUpdateIsSafe) {
    struct SelfDestroy : Behaviour {
        void Update() override { DestroyImmediate(quarl()); }
    };
    auto q = Quarl::Create("q");
    q->AddComponent<SelfDestroy>();
    // Drops the test's own reference, so the object has to last through its own Update without
    // help from here. The second frame shows that the passes go on after it has gone.
    q.reset();
    frames(2);
    EXPECT_TRUE(Runtime::instance().roots().empty());
}

TEST_F(RuntimeTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("bad update"); }
        void OnDestroy() override { throw std::runtime_error("bad destroy"); }
    };
    auto bad = Quarl::Create("bad");
    bad->AddComponent<Thrower>();
    auto good = Quarl::Create("good");
    good->AddComponent<Recorder>();
    Log::SetStderrEnabled(false);
    int64_t errors = Log::ErrorCount();
    frames(2);
    DestroyImmediate(bad.get());
    Log::SetStderrEnabled(true);
    // Two frames give two failed updates and the destruction gives one failed OnDestroy, 3 in all.
    // The exception in OnDestroy does not stop the object from being destroyed.
    EXPECT_EQ(Log::ErrorCount(), errors + 3);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 2);
    EXPECT_FALSE(bad->alive());
}

// Every pass goes on after each behaviour that throws, with the next one in creation order; the
// log names the class, the callback, the object and what was thrown.
TEST_F(RuntimeTest, EveryPassGoesOnPastEachThrowingBehaviour) {
    struct Thrower : Behaviour {
        KELP_OBJECT(Thrower, Behaviour)
    public:
        void FixedUpdate() override { throw std::runtime_error("bad step"); }
        // Not a std::exception, so there is no message to read and the log says "unknown error".
        void Update() override { throw 7; }
        void LateUpdate() override { throw std::runtime_error("bad late"); }
    };
    std::vector<Ref<Quarl>> keep;
    for (const char* name : {"a", "b", "c", "d"}) {
        keep.push_back(Quarl::Create(name));
        // Throwing and recording behaviours alternate, so each recorder runs right after one that
        // threw.
        if (name[0] == 'a' || name[0] == 'c') keep.back()->AddComponent<Thrower>();
        else keep.back()->AddComponent<Recorder>()->tag = name;
    }
    std::vector<std::string> logged;
    // The callback writes to a local list, so it must be removed before that list goes out of
    // scope.
    int id = Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType) { logged.push_back(m); });
    Log::SetStderrEnabled(false);
    frames(1);
    Log::SetStderrEnabled(true);
    Log::RemoveThreadedCallback(id);
    const std::vector<std::string> expected = {
        "Thrower.FixedUpdate of 'a': bad step", "Thrower.FixedUpdate of 'c': bad step",
        "Thrower.Update of 'a': unknown error", "Thrower.Update of 'c': unknown error",
        "Thrower.LateUpdate of 'a': bad late", "Thrower.LateUpdate of 'c': bad late",
    };
    // The order of the messages shows that one pass finishes for all objects before the next
    // begins.
    EXPECT_EQ(logged, expected);
    for (const char* call : {"FixedUpdate", "Update", "LateUpdate"})
        for (const char* tag : {"b", "d"})
            EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), std::string(tag) + "." + call), 1) << tag << "." << call;
}

// ---- tasks ----

namespace {
// Each coroutine here is a member and uses the object's fields after it resumes, so the component
// must stay in memory while a step runs.
class Stepper : public Behaviour {
    KELP_OBJECT(Stepper, Behaviour)
public:
    std::vector<std::string> log;
    Task Steps() {
        log.push_back("start@" + std::to_string(Runtime::instance().frameIndex()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Runtime::instance().frameIndex()));
        co_await WaitSeconds{0.1};
        log.push_back("time@" + std::to_string(Runtime::instance().frameIndex()));
        co_await EndOfFrame{};
        log.push_back("end@" + std::to_string(Runtime::instance().frameIndex()));
    }
    // Does not end by itself, so if it is no longer running, something outside stopped it.
    Task Forever() {
        for (;;) co_await NextFrame{};
    }
    Task Throws() {
        // The wait puts the throw inside a frame, where the runtime resumes the task, and not
        // inside the call that starts it.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Task KillsOwner() {
        co_await NextFrame{};
        DestroyImmediate(quarl());
        // Runs on a component that has just been destroyed; its log can still be written because
        // its memory is still held, in the test by a reference.
        log.push_back("after");   // the coroutine finishes its step; it is dropped at its next wait
        co_await NextFrame{};
        log.push_back("never");
    }
};
} // namespace

TEST_F(RuntimeTest, TaskWaitsResumeAtTheRightFrames) {
    auto q = Quarl::Create("q");
    auto* s = q->AddComponent<Stepper>();
    // The first step runs inside StartTask, before any frame, which is why the log begins with
    // index 0.
    s->StartTask(s->Steps(), "steps");
    EXPECT_TRUE(s->IsTaskRunning("steps"));
    frames(8);
    // Frame k runs at game time 0.02*(k-1): the wait begun in frame 1 (t=0) ends in frame 6 (t=0.1).
    EXPECT_EQ(s->log, (std::vector<std::string>{"start@0", "next@1", "time@6", "end@6"}));
    EXPECT_FALSE(s->IsTaskRunning("steps"));
}

TEST_F(RuntimeTest, TasksStopByNameWithDeactivationAndOnError) {
    auto q = Quarl::Create("q");
    auto* s = q->AddComponent<Stepper>();
    s->StartTask(s->Forever(), "a");
    s->StartTask(s->Forever(), "b");
    s->StopTask("a");
    EXPECT_FALSE(s->IsTaskRunning("a"));
    EXPECT_TRUE(s->IsTaskRunning("b"));
    // Deactivating the object ends its remaining task at once, with no frame in between.
    q->SetActive(false);
    EXPECT_FALSE(s->IsTaskRunning("b"));
    q->SetActive(true);

    Log::SetStderrEnabled(false);
    int64_t errors = Log::ErrorCount();
    s->StartTask(s->Throws(), "t");
    // The task throws when it resumes in the first frame. The error is logged once and the second
    // frame does not run the task again.
    frames(2);
    Log::SetStderrEnabled(true);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_FALSE(s->IsTaskRunning("t"));
}

TEST_F(RuntimeTest, TaskDestroyingItsOwnerEndsSafely) {
    auto q = Quarl::Create("q");
    // Holds the component itself, so its log can be read after the owner is destroyed.
    Ref<Stepper> s(q->AddComponent<Stepper>());
    s->StartTask(s->KillsOwner());
    // The first frame resumes the task and destroys the owner. If the task had survived its next
    // wait, the second frame would have logged the last entry.
    frames(3);
    EXPECT_FALSE(q->alive());
    EXPECT_EQ(s->log, (std::vector<std::string>{"after"}));
}
