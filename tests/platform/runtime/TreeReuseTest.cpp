// Reusable templates: a tree removed whole is kept and comes back, as built, from the
// next Instantiate of its template; a tree that is no longer as built is freed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "tests/platform/runtime/CallTrace.h"

namespace tp {
namespace {

using test::kFrame;
using test::Trace;

/// A behaviour with an authored value and a count of its own, which it can reset.
class Tally : public Component {
public:
    std::string tag;  ///< authored
    int value = 0;    ///< authored
    int updates = 0;
    void Awake() override { Trace().push_back(tag + ".Awake"); }
    void Start() override { Trace().push_back(tag + ".Start"); }
    void Update() override {
        ++updates;
        Trace().push_back(tag + ".Update");
    }
    void OnDestroy() override { Trace().push_back(tag + ".OnDestroy"); }
    bool ResetAsBuilt(const Component& built) override {
        const auto& b = static_cast<const Tally&>(built);
        tag = b.tag;
        value = b.value;
        updates = b.updates;
        return true;
    }
};

/// A behaviour that cannot be reset.
class Plain : public Component {};

thread_local int t_variant = 0;

struct TreeReuseTest : ::testing::Test {
    Scene s;
    int builds = 0;

    void SetUp() override {
        Trace().clear();
        s.Load();
    }

    /// "Tree": a Tally "tree" (value 1) and a sprite; under it "Part" (a Tally "part")
    /// and "Hidden", inactive. With `plain`, the part also carries a Plain.
    Template Tree(bool plain = false) {
        Template t{"Tree", [this, plain](Scene& sc) {
            ++builds;
            GameObject* root = sc.CreateObject("Tree");
            auto* tally = root->AddComponent<Tally>();
            tally->tag = "tree";
            tally->value = 1;
            auto* sprite = root->AddComponent<SpriteRenderer>();
            sprite->size = {2, 3};
            GameObject* part = sc.CreateObject("Part", root->transform());
            part->transform()->setLocalPosition({0, 1, 0});
            part->AddComponent<Tally>()->tag = "part";
            if (plain) part->AddComponent<Plain>();
            sc.CreateObject("Hidden", root->transform())->SetActive(false);
            return root;
        }};
        t.reuse = std::make_shared<int>(0);
        t.variant = [] { return t_variant; };
        return t;
    }
    static GameObject* Child(GameObject* root, const char* name) { return root->transform()->Find(name)->gameObject(); }
};

TEST_F(TreeReuseTest, ARemovedTreeComesBackAsBuiltAndStartsAsNew) {
    const Template tmpl = Tree();
    const size_t empty = s.objects().size();
    GameObject* root = s.Instantiate(tmpl, {1, 2, 0}, {});
    s.Frame(kFrame);
    // A life: renamed, moved, shown, resized, added to.
    root->setName("Renamed");
    GameObject* part = Child(root, "Part");
    part->transform()->setLocalPosition({5, 5, 5});
    Child(root, "Hidden")->SetActive(true);
    root->GetComponent<SpriteRenderer>()->size = {9, 9};
    root->GetComponent<Tally>()->value = 9;
    root->AddComponent<Plain>();
    s.CreateObject("Extra", part->transform());
    Ref<GameObject> handle = root;
    Ref<Tally> tallyHandle = root->GetComponent<Tally>();
    s.Frame(kFrame);

    s.Destroy(root);
    s.Frame(kFrame);
    EXPECT_FALSE(handle.alive() || tallyHandle.alive());  // handles die as if it were freed
    EXPECT_EQ(s.keptTrees(tmpl), 1u);
    EXPECT_EQ(s.objects().size(), empty);

    // Something made in between updates before the tree that comes back.
    auto* between = s.CreateObject("Between")->AddComponent<Tally>();
    between->tag = "between";
    Trace().clear();
    GameObject* again = s.Instantiate(tmpl, {3, 4, 0}, {});
    EXPECT_EQ(builds, 1 + 1);  // the first tree, and now the twin
    EXPECT_EQ(s.keptTrees(tmpl), 0u);
    EXPECT_EQ(again->name(), "Tree(Clone)");
    EXPECT_EQ(again->transform()->position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(Child(again, "Part")->transform()->localPosition(), (Vec3{0, 1, 0}));
    EXPECT_EQ(Child(again, "Part")->transform()->childCount(), 0);
    EXPECT_FALSE(Child(again, "Hidden")->activeSelf());
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->size, (Vec2{2, 3}));
    EXPECT_EQ(again->GetComponent<Tally>()->value, 1);
    EXPECT_EQ(again->GetComponent<Tally>()->updates, 0);
    EXPECT_EQ(again->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(s.objects().size(), empty + 1 + 3);
    EXPECT_EQ(s.FindObjectsOfType<Tally>().back(), Child(again, "Part")->GetComponent<Tally>());
    s.Frame(kFrame);
    const std::vector<std::string> want = {"tree.Awake", "part.Awake", "between.Start", "tree.Start",
                                           "part.Start", "between.Update", "tree.Update", "part.Update"};
    EXPECT_EQ(Trace(), want);

    // A reload frees what is kept.
    s.Destroy(again);
    s.Frame(kFrame);
    EXPECT_EQ(s.keptTrees(tmpl), 1u);
    s.Load();
    EXPECT_EQ(s.keptTrees(tmpl), 0u);
}

// Anything that leaves the tree no longer as built frees it; the next one is built.
TEST_F(TreeReuseTest, ATreeNoLongerAsBuiltIsFreed) {
    struct Case {
        const char* what;
        bool plain;
        bool twin;  // found only as the tree would come back, against the twin
        std::function<void(Scene&, GameObject* root)> change;  // then the root is removed
    };
    const Case cases[] = {
        {"a part removed alone", false, false, [](Scene& sc, GameObject* r) { sc.Destroy(Child(r, "Part")); }},
        {"a component removed alone", false, false,
         [](Scene& sc, GameObject* r) { sc.Destroy(Child(r, "Part")->GetComponent<Tally>()); }},
        {"a part moved out", false, false,
         [](Scene& sc, GameObject* r) { Child(r, "Part")->transform()->SetParent(sc.CreateObject("Elsewhere")->transform()); }},
        {"parts reordered", false, true, [](Scene&, GameObject* r) { Child(r, "Hidden")->transform()->SetAsFirstSibling(); }},
        {"a component that cannot be reset", true, true, [](Scene&, GameObject*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.Load();
        builds = 0;
        const Template tmpl = Tree(c.plain);
        GameObject* root = s.Instantiate(tmpl, {}, {});
        s.Frame(kFrame);
        c.change(s, root);
        s.Frame(kFrame);
        s.Destroy(root);
        s.Frame(kFrame);
        const int before = builds;
        s.Instantiate(tmpl, {}, {});
        EXPECT_EQ(builds, before + 1 + (c.twin ? 1 : 0));  // built (and the twin, if it got so far)
        EXPECT_EQ(s.keptTrees(tmpl), 0u);
    }
    // Removed under another object's removal: not kept either.
    s.Load();
    const Template tmpl = Tree();
    GameObject* holder = s.CreateObject("Holder");
    s.Instantiate(tmpl, {}, {}, holder->transform());
    s.Frame(kFrame);
    s.Destroy(holder);
    s.Frame(kFrame);
    EXPECT_EQ(s.keptTrees(tmpl), 0u);
}

TEST_F(TreeReuseTest, AKeptTreeGoesOnlyToItsOwnTemplateAndVariant) {
    const Template tmpl = Tree();
    const Template other = Tree();  // the same builder, another template
    t_variant = 0;
    s.Destroy(s.Instantiate(tmpl, {}, {}));
    s.Frame(kFrame);
    ASSERT_EQ(s.keptTrees(tmpl), 1u);
    const int before = builds;
    s.Instantiate(other, {}, {});
    t_variant = 1;
    s.Instantiate(tmpl, {}, {});
    EXPECT_EQ(builds, before + 2);
    t_variant = 0;
    EXPECT_EQ(s.keptTrees(tmpl), 1u);
}

}  // namespace
}  // namespace tp
