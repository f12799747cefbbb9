/*
 * Measures how far a fighter's joints have pulled apart. The constructor notes each joint's anchor
 * in the local frames of both its bodies, and Widest later carries both points back to world space
 * and takes the greatest distance. The watches hold plain pointers, so the fighter must outlive
 * them. Spread collects figures and picks quantiles from them.
 */
#include "fighters/lab/JointGaps.h"

#include "fighters/RagdollJoint.h"

#include <algorithm>

using namespace Engine;

namespace {

// Applies rotation and position but no scale, so the local point must already be scaled.
Vector3 WorldPoint(const Rigidbody& body, Vector3 local) { return body.position() + body.rotation() * local; }

JointGaps::Limb LimbOf(const Man::BodyParts& parts, const Rigidbody* body)
{
    using Limb = JointGaps::Limb;
    for (const Rigidbody* part : {parts.RightUpperArm(), parts.RightForearm(), parts.RightHand()})
        if (body == part) return Limb::SwordArm;
    for (const Rigidbody* part : {parts.LeftUpperArm(), parts.LeftForearm(), parts.LeftHand()})
        if (body == part) return Limb::FreeArm;
    for (const Rigidbody* part : {parts.LeftLeg(), parts.RightLeg(), parts.LeftFoot(), parts.RightFoot()})
        if (body == part) return Limb::Legs;
    return Limb::Torso;
}

}  // namespace

JointGaps::JointGaps(const Player& fighter)
{
    for (const Man::Body& body : fighter.man->Rigidbodies()) {
        const RagdollJoint* joint = body ? body->GetComponent<RagdollJoint>() : nullptr;
        if (!joint || !joint->connectedBody) continue;
        const Rigidbody& connected = *joint->connectedBody;
        const Vector3 anchor = joint->ScaledAnchor();
        // The same world point seen from the connected body, so the gap starts at 0 and any later
        // distance is drift.
        const Vector3 onConnected =
            Quaternion::Inverse(connected.rotation()) * (WorldPoint(*body, anchor) - connected.position());
        watches.push_back({joint, body.get(), &connected, anchor, onConnected, LimbOf(fighter.man->Parts(), body.get())});
    }
}

float JointGaps::Widest() const { return Widest(nullptr); }

float JointGaps::Widest(Limb limb) const { return Widest(&limb); }

float JointGaps::Widest(const Limb* only) const
{
    float widest = 0;
    for (const Watch& w : watches) {
        if (w.joint->IsBroken() || (only && w.limb != *only)) continue;
        widest = std::max(
            widest, Vector3::Distance(WorldPoint(*w.body, w.anchor), WorldPoint(*w.connected, w.anchorOnConnected)));
    }
    return widest;
}

float Spread::Quantile(float q) const
{
    if (values.empty()) return 0;
    // nth_element reorders its input, so it works on a copy.
    std::vector<float> sorted = values;
    // With ten values, q = 0.5 picks index 5, while q = 1 gives 10 and is clamped to 9, the
    // largest value, which Max relies on.
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<float>(sorted.size())));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(i), sorted.end());
    return sorted[i];
}
