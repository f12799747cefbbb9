/*
 * Checks the geometry and the hierarchy of transforms: local poses combined into world poses,
 * world values written back as local ones, changes of parent, sibling order and path search.
 * Expected values are worked out by hand from right-angle turns and simple scales. Reads are mixed
 * with writes on parents, so a child pose that is not refreshed would show up.
 */
#include "SceneFixture.h"

using namespace Engine;

namespace {

// Compares each axis with a tolerance, since rotations leave small rounding errors.
void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneTest, WorldPoseComposesThroughRotatedScaledParents)
{
    SceneObject* root = SceneObject::Create("Root");
    root->transform().SetLocalPosition({1, 0, 0});
    root->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // +z turns towards +x
    root->transform().SetLocalScale({2, 2, 2});
    SceneObject* child = SceneObject::Create("Child", &root->transform());
    child->transform().SetLocalPosition({0, 0, 1});

    // The child's local z of 1 is scaled to 2 and turned onto +x, then added to the root's x: 1 +
    // 2 = 3.
    ExpectNear(child->transform().position(), {3, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // A point takes scale, rotation and position; a vector only scale and rotation; a direction
    // only rotation. The inverse calls below undo exactly the same parts.
    ExpectNear(root->transform().TransformPoint({0, 1, 0}), {1, 2, 0});
    ExpectNear(root->transform().TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(root->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(root->transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    ExpectNear(root->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(root->transform().InverseTransformVector({2, 0, 0}), {0, 0, 1});

    // Moving the parent moves the cached child.
    root->transform().SetPosition({0, 5, 0});
    // The offset of 2 along x is unchanged, now measured from the root's new position.
    ExpectNear(child->transform().position(), {2, 5, 0});

    // World writes under a parent land in the right local pose.
    child->transform().SetPosition({0, 5, 4});
    // The world offset from the root is 4 along +z. The root's turn puts that on local -x, and its
    // scale of 2 halves it to -2.
    ExpectNear(child->transform().localPosition(), {-2, 0, 0});
    child->transform().SetRotation(Quaternion::identity());
    // The parent is turned by 90 degrees about y, so facing straight ahead in the world needs -90
    // locally.
    EXPECT_TRUE(child->transform().localRotation() == Quaternion::Euler(0, -90, 0));
    // The two matrices should cancel out, which puts 1 everywhere on the diagonal.
    const Matrix4x4 product = child->transform().localToWorldMatrix() * child->transform().worldToLocalMatrix();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(product.At(i, i), 1.0f, 1e-5f);
}

TEST_F(SceneTest, SetParentKeepsWorldOrLocalPose)
{
    SceneObject* a = SceneObject::Create("A");
    a->transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 0, 90));
    a->transform().SetLocalScale({2, 1, 1});
    SceneObject* b = SceneObject::Create("B");
    b->transform().SetPosition({1, 2, 3});

    // Keeping the world pose means a new local one: the offset (-9, 2, 3) turned back by 90
    // degrees is (2, 9, 3), and dividing x by 2 gives (1, 9, 3).
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 2, 3});
    EXPECT_TRUE(b->transform().rotation() == Quaternion::identity());

    SceneObject* c = SceneObject::Create("C");
    c->transform().SetPosition({1, 0, 0});
    // Here the local numbers stay and the world pose changes instead.
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().localPosition(), {1, 0, 0});
    ExpectNear(c->transform().position(), {10, 2, 0});  // x scaled by 2, turned onto +y

    // Cycles are refused.
    a->transform().SetParent(&c->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    // b and c now sit below a, so a is the only root, and the refused call has not changed that.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(SceneTest, SiblingOrderAndPathSearch)
{
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* hand = SceneObject::Create("Hand", &root->transform());
    SceneObject* sword = SceneObject::Create("Sword", &hand->transform());
    SceneObject* tip = SceneObject::Create("Tip", &sword->transform());
    SceneObject* other = SceneObject::Create("Other", &root->transform());
    EXPECT_EQ(root->Find("Hand/Sword/Tip"), tip);
    // Each part of the path has to match; an existing last name does not help.
    EXPECT_EQ(root->Find("Hand/Nope/Tip"), nullptr);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->transform().Find("Other"), &other->transform());
    // Other was created after Hand, so it moves from index 1 to 0 and pushes Hand to 1.
    other->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &other->transform());
    EXPECT_EQ(hand->transform().GetSiblingIndex(), 1);
    // An index past the last child gives null.
    EXPECT_EQ(root->transform().GetChild(5), nullptr);
    EXPECT_TRUE(tip->transform().IsChildOf(root->transform()));
    EXPECT_EQ(&tip->transform().root(), &root->transform());
}

}  // namespace
