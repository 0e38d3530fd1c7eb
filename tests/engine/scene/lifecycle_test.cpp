/*
 * Drives scene objects through waking, enabling, starting, disabling, destruction and scene
 * changes, and compares the hooks that ran with an expected story. Each Witness adds its hook and
 * the first letter of its name to one global list, which TakeStory joins and empties, so a check
 * sees only what happened since the last one. The fixture starts each test with an empty list and
 * a template A that has a child B and an inactive child C. A test may also set a reaction, called
 * from within the hooks, to destroy or use objects midway.
 */
#include "base/text.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/scenes.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> story;

std::string TakeStory() {
    return Join(std::exchange(story, {}), ", ");
}

struct IWitness {
    virtual ~IWitness() = default;
};

// Tells of its hooks, and does what a test asks of it in one of them.
class Witness : public Component, public IWitness {
public:
    static inline std::function<void(Witness&, std::string_view hook)> sm_react;

private:
    void OnAwake() override { Tell("wake"); }
    void OnEnabled() override { Tell("on"); }
    void OnStart() override { Tell("start"); }
    void OnDisabled() override { Tell("off"); }
    void OnDestroyed() override { Tell("end"); }
    void OnApplicationQuit() override { Tell("quit"); }

    void Tell(std::string_view hook) {
        // Told before the reaction runs, so a hook that destroys its own object or throws is still
        // in the story. A(Clone) gives "wake A".
        story.push_back(fmt::format("{} {}", hook, Name().front()));
        if (sm_react) sm_react(*this, hook);
    }
};
COMPONENT(Witness);

class Lifecycle : public test::EngineTest {
protected:
    Lifecycle() {
        story.clear();
        AddTemplates("A: {Witness:, /B: {Witness:}, /C: {active: false, Witness:}}");
    }
    // The reactions capture locals of a test body that has ended by now, so they must go before
    // the base fixture's destructor runs.
    ~Lifecycle() override { Witness::sm_react = nullptr; }
};

TEST_F(Lifecycle, HooksComeInOrderAndInactiveObjectsWait) {
    const auto object = Instantiate("A");
    EXPECT_EQ(object->Name(), "A(Clone)");
    // Children wake before their parent but are enabled after it. C, being inactive, tells nothing
    // yet.
    EXPECT_EQ(TakeStory(), "wake B, wake A, on A, on B");
    Step();
    EXPECT_EQ(TakeStory(), "start A, start B");

    object->SetActive(false);
    // Under an inactive parent this sets off no hook; C wakes once A is active again. A and B do
    // not start a second time.
    object->FindChild("C")->SetActive(true);
    EXPECT_EQ(TakeStory(), "off A, off B");
    object->SetActive(true);
    Step();
    EXPECT_EQ(TakeStory(), "wake C, on A, on B, on C, start C");

    Destroy(object);
    // Destroy leaves the object usable until the next step.
    EXPECT_TRUE(object);
    Step();
    EXPECT_EQ(TakeStory(), "off A, end A, off B, end B, off C, end C");
    EXPECT_FALSE(object);
    EXPECT_THROW(object->Name(), StaleRefError);
}

TEST_F(Lifecycle, DelayedDestructionFollowsScaledTime) {
    const auto object = SceneObject::Create("Doomed");
    FrameTime::SetScale(2);
    Destroy(object, 1);
    // At a scale of 2 this is 0.9 of scaled time, short of the delay of 1; the next wait brings it
    // to 1.1.
    Wait(0.45);
    EXPECT_TRUE(object);
    Wait(0.1);
    EXPECT_FALSE(object);
}

// Its worth is under the sanitizers.
TEST_F(Lifecycle, AnyHookMayDestroyAnything) {
    using Victim = std::function<Ref<Object>(Witness&)>;
    const Victim victims[] = {
        [](Witness& self) { return Ref(&self); },
        [](Witness& self) { return self.GetSceneObject(); },
        [](Witness& self) { return self.GetTransform()->Root()->GetSceneObject(); },
        [](Witness& self) { return self.FindChild("B"); },
    };
    for (const std::string_view when : {"wake", "on", "start", "off", "end"}) {
        for (const Victim& victim : victims) {
            // Runs again whenever the hook comes round, also for hooks that the destruction itself
            // sets off.
            Witness::sm_react = [&](Witness& self, std::string_view hook) {
                if (hook == when) DestroyImmediate(victim(self));
            };
            const auto object = Instantiate("A");
            Step();
            DestroyImmediate(object);
            Step();
            const auto count = [](std::string_view hook) {
                return std::ranges::count_if(story, [&](const std::string& line) { return line.starts_with(hook); });
            };
            // Whatever woke must end and whatever went on must go off, however early it was
            // destroyed. Counting by prefix works because no hook's name begins with another's.
            EXPECT_EQ(count("wake"), count("end")) << when << ": " << Join(story, ", ");
            EXPECT_EQ(count("on"), count("off")) << when << ": " << Join(story, ", ");
            EXPECT_TRUE(Scenes::Roots().empty());
            story.clear();
        }
    }
}

TEST_F(Lifecycle, AStaleRefInAHookIsLoggedAndTheRestGoOn) {
    const auto gone = SceneObject::Create("Gone");
    DestroyImmediate(gone);
    Witness::sm_react = [&](Witness& self, std::string_view hook) {
        if (hook == "wake" && self.Name() == "B") gone->SetActive(true);
    };
    Instantiate("A");
    EXPECT_EQ(TakeStory(), "wake B, wake A, on A, on B");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Witness of A(Clone)/B: An object was used after")));
}

TEST_F(Lifecycle, APinKeepsMemoryButNotRefs) {
    // The token goes when the component's destructor runs, so a weak pointer to it tells when the
    // component's memory is given up, which a ref cannot.
    struct Tracked : Component {
        std::shared_ptr<int> token = std::make_shared<int>();
    };
    const auto component = SceneObject::Create("Host")->AddComponent<Tracked>();
    const std::weak_ptr<int> memory = component->token;
    std::optional<Pin> pin(component.Get());
    Destroy(component->GetSceneObject());
    Step(2);
    EXPECT_FALSE(component);
    EXPECT_FALSE(memory.expired());

    pin.reset();
    Step();
    EXPECT_TRUE(memory.expired());
    SceneObject::Create("Heir")->AddComponent<Tracked>();
    EXPECT_FALSE(component) << "its slot has a new occupant";
}

TEST_F(Lifecycle, SearchesFindInterfacesInHierarchyOrder) {
    const auto object = Instantiate("A");
    const auto names = [](const std::vector<Ref<IWitness>>& found) {
        std::string letters;
        for (const Ref<IWitness>& witness : found) letters += witness.As<Component>()->Name().front();
        return letters;
    };
    EXPECT_EQ(names(object->GetComponentsInChildren<IWitness>()), "AB");
    EXPECT_EQ(names(object->FindChild("B")->GetComponentsInParent<IWitness>()), "BA");
    // Puts C ahead of B, so the search that includes inactive objects gives A, C, B.
    object->FindChild("C")->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(names(FindObjectsOfType<IWitness>(Inactive::Include)), "ACB") << "and nothing of the template";
    EXPECT_TRUE(SceneObject::Find("A(Clone)/B"));
    EXPECT_FALSE(SceneObject::Find("C"));
}

TEST_F(Lifecycle, AHeldSceneReplacesAllButWhatIsKept) {
    AddTemplates("first: {/Old: {Witness:}, /Kept: {Witness:}}\nsecond: {/New: {Witness:}}");
    Scenes::Load("first");
    Step();
    KeepAcrossScenes(Find("Kept"));
    // Drops the hooks of the first scene, so that the story below holds those of the change alone.
    TakeStory();

    const auto load = Scenes::LoadAsync("second");
    load->SetAllowActivation(false);
    // However many steps pass, the load waits at READY_PROGRESS and the first scene stays active
    // until activation is allowed.
    Step(5);
    EXPECT_EQ(load->Progress(), SceneLoad::READY_PROGRESS);
    EXPECT_EQ(Scenes::ActiveName(), "first");
    load->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(TakeStory(), "off O, end O, wake N, on N, start N");

    // No such scene was added: the load is logged as an error and the current objects stay, which
    // is why N is still there to quit.
    Scenes::Load("third");
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("third")));
    EndApplication();
    // Both are told of the quit before either is turned off.
    EXPECT_EQ(TakeStory(), "quit K, quit N, off N, end N, off K, end K");
}

}  // namespace
}  // namespace quillby::engine
