/*
 * Checks the component searches: on one object, down through children, up through parents and
 * across all objects. One small tree with an inactive branch serves every search, and each Part
 * carries a label, so that results can be compared by identity and order.
 */
#include "SceneFixture.h"

using namespace Engine;

namespace {

struct Part : Component {
    std::string label;
    explicit Part(std::string l = {}) : label(std::move(l)) {}
};
// Adds nothing to Part; it exists to show that a search for the base type also finds derived
// components.
struct SpecialPart : Part {
    using Part::Part;
};

// Keeps the order of the search result, so comparing labels checks the visiting order too.
std::vector<std::string> Labels(const std::vector<Part*>& parts)
{
    std::vector<std::string> out;
    for (auto* p : parts) out.push_back(p->label);
    return out;
}

TEST_F(SceneTest, ChildSearchesAreDepthFirstAndSkipInactiveUnlessAsked)
{
    // root(r) ─ a(a1, a2) ─ a/x(x) ; b [inactive](b) ─ b/y(y) ; c(c)
    SceneObject* root = SceneObject::Create("root");
    root->AddComponent<Part>("r");
    SceneObject* a = SceneObject::Create("a", &root->transform());
    a->AddComponent<Part>("a1");
    a->AddComponent<SpecialPart>("a2");
    SceneObject::Create("x", &a->transform())->AddComponent<Part>("x");
    SceneObject* b = SceneObject::Create("b", &root->transform());
    b->AddComponent<Part>("b");
    SceneObject::Create("y", &b->transform())->AddComponent<SpecialPart>("y");
    SceneObject::Create("c", &root->transform())->AddComponent<Part>("c");
    // Switches off b and, through it, y, whose own flag stays set. The default search below
    // therefore loses both.
    b->SetActive(false);

    EXPECT_EQ(Labels(root->GetComponentsInChildren<Part>()), (std::vector<std::string>{"r", "a1", "a2", "x", "c"}));
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Part>(true)),
              (std::vector<std::string>{"r", "a1", "a2", "x", "b", "y", "c"}));
    // a comes before b among the children, so a2 is met first and y is not the answer.
    EXPECT_EQ(root->GetComponentInChildren<SpecialPart>()->label, "a2");
    // The inactive rule also covers the object the search starts from and everything below it.
    EXPECT_EQ(b->GetComponentInChildren<SpecialPart>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<SpecialPart>(true)->label, "y");
    EXPECT_EQ(a->GetComponents<Part>().size(), 2u);
    EXPECT_EQ(a->GetComponent<SpecialPart>()->label, "a2");

    SceneObject* y = root->Find("b/y");
    EXPECT_EQ(y->GetComponentInParent<Part>()->label, "r");  // y and b are inactive; root is active
    // The upward search begins at the object itself, so with inactive objects allowed y finds its
    // own Part.
    EXPECT_EQ(y->GetComponentInParent<Part>(true)->label, "y");
    // x has only a plain Part, so the search climbs to a for the special one.
    EXPECT_EQ(root->Find("a/x")->GetComponentInParent<SpecialPart>()->label, "a2");

    EXPECT_EQ(Labels(FindObjectsOfType<Part>()), (std::vector<std::string>{"r", "a1", "a2", "x", "c"}));
}

}  // namespace
