/*
 * Checks that instantiating an object copies its tree, its registered components and the fields
 * listed in their tables. Each component type describes its fields in DescribeFields and is
 * registered by name in SetUp, and what is left out of either does not reach the copy. References
 * that point inside the copied tree are redirected to the copies, while those pointing outside
 * keep their target. A second test covers where the copy is placed.
 */
#include "SceneFixture.h"

#include "engine/scene/FieldTable.h"
#include "engine/scene/Instantiate.h"

using namespace Engine;

namespace {

// A plain struct with its own field table, so that copying and redirecting are also tested one
// level below the component.
struct Gains {
    float kp = 1.0f;
    std::vector<Handle<SceneObject>> targets;
    static void DescribeFields(FieldBuilder<Gains>& f) { f.Field("kp", &Gains::kp).Field("targets", &Gains::targets); }
};

struct Limb : Component {
    int hp = 10;
    static void DescribeFields(FieldBuilder<Limb>& f) { f.Field("hp", &Limb::hp); }
};

// Holds one field of each kind under test: single handles, an enum, a nested struct and a vector
// of handles.
struct Body : Component {
    enum class Mode { Idle, Fight };
    Handle<Limb> head;
    Handle<SceneObject> outside;
    Mode mode = Mode::Idle;
    Gains gains;
    std::vector<Handle<Limb>> limbs;
    int runtimeOnly = 0;  // not in the table: not copied
    bool awakeSawHead = false;
    // Records whether head was already set, and already below this object, when Awake ran. That is
    // true only if fields are copied and references redirected before the copy wakes up.
    void Awake() override { awakeSawHead = head && head->transform().IsChildOf(transform()); }
    static void DescribeFields(FieldBuilder<Body>& f)
    {
        f.Field("head", &Body::head).Field("outside", &Body::outside).Field("mode", &Body::mode);
        f.Field("gains", &Body::gains).Field("limbs", &Body::limbs);
    }
};
// Has no field table and is not registered in SetUp, so the copy must come out without it.
struct Unregistered : Component {};

class InstantiateTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        RegisterComponentType<Limb>("Limb");
        RegisterComponentType<Body>("Body");
    }
};

TEST_F(InstantiateTest, InstantiateCopiesTheTreeAndRemapsInnerReferences)
{
    SceneObject* world = SceneObject::Create("World");
    // The detached template is held by the unique_ptr, and components added to it do not get
    // Awake.
    std::unique_ptr<SceneObject> templ = SceneObject::CreateDetached("Man");
    SceneObject* head = SceneObject::Create("Head", &templ->transform());
    head->transform().SetLocalPosition({0, 1.7f, 0});
    head->SetLayer(3);
    SceneObject* arm = SceneObject::Create("Arm", &templ->transform());
    arm->SetActive(false);
    auto* headLimb = head->AddComponent<Limb>();
    headLimb->hp = 5;
    auto* armLimb = arm->AddComponent<Limb>();
    auto* body = templ->AddComponent<Body>();
    templ->AddComponent<Unregistered>();
    body->head = headLimb;
    body->outside = world;
    body->mode = Body::Mode::Fight;
    body->gains.kp = 7.0f;
    // One target inside the template and one outside, to show that each element of the vector is
    // judged separately.
    body->gains.targets = {head, world};
    body->limbs = {headLimb, armLimb};
    body->runtimeOnly = 42;
    EXPECT_FALSE(body->awakeSawHead);  // templates stay dormant

    SceneObject* copy = Instantiate(*templ, &world->transform());
    auto* b = copy->GetComponent<Body>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    SceneObject* copyHead = copy->Find("Head");
    EXPECT_EQ(b->head.get(), copyHead->GetComponent<Limb>());
    EXPECT_EQ(b->head->hp, 5);
    EXPECT_EQ(b->outside.get(), world);
    EXPECT_EQ(b->mode, Body::Mode::Fight);
    EXPECT_FLOAT_EQ(b->gains.kp, 7.0f);
    // The inner target now points at the copied head, while the next one still points at the
    // original world object.
    EXPECT_EQ(b->gains.targets[0].get(), copyHead);
    EXPECT_EQ(b->gains.targets[1].get(), world);
    EXPECT_EQ(b->limbs[1].get(), copy->Find("Arm")->GetComponent<Limb>());
    EXPECT_EQ(b->runtimeOnly, 0);
    EXPECT_TRUE(b->awakeSawHead);
    EXPECT_FALSE(copy->Find("Arm")->activeSelf());
    EXPECT_EQ(copyHead->layer(), 3);
    EXPECT_FLOAT_EQ(copyHead->transform().localPosition().y, 1.7f);
    // The template was detached, so the scene comes from the parent passed to Instantiate.
    EXPECT_EQ(copy->scene(), world->scene());

    // The component form returns the copy's matching component.
    Limb* limbCopy = Instantiate(*armLimb);
    EXPECT_NE(limbCopy, armLimb);
    // Only the Arm object is copied here, not the Man above it, so the copy has no parent.
    EXPECT_EQ(limbCopy->gameObject().name(), "Arm");
    EXPECT_EQ(limbCopy->gameObject().transform().parent(), nullptr);
}

TEST_F(InstantiateTest, InstantiateWithoutParentPlacesTheCopyAtTheOriginalWorldPose)
{
    SceneObject* parent = SceneObject::Create("P");
    parent->transform().SetPosition({5, 0, 0});
    SceneObject* child = SceneObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    SceneObject* copy = Instantiate(*child);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // Parent at x = 5 plus local x = 1 gives 6; copying the bare local position would have given
    // 1.
    EXPECT_FLOAT_EQ(copy->transform().position().x, 6.0f);
    SceneObject* placed = Instantiate(*child, Vector3{0, 2, 0}, Quaternion::identity(), &parent->transform());
    EXPECT_FLOAT_EQ(placed->transform().position().y, 2.0f);
    // The position passed in is a world position: x = 0 under a parent at x = 5 is a local x of
    // -5.
    EXPECT_FLOAT_EQ(placed->transform().localPosition().x, -5.0f);
}

}  // namespace
