/*
 * Binds body parts, sword hand and sword into one component that Player drives. Content fills the
 * public handles, ManualStart fills the private state, and the position methods then read the
 * hand's Rigidbody. Whether a sword is held is the hand's knowledge, while the sword handle here
 * only says which sword was equipped last.
 */
#pragma once
// The ragdoll on a fighter's root: its thirteen body parts, the held sword, and the geometry of
// the sword hand. No control of its own: the forces come from Player.

#include "engine/assets/Prefab.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "fighters/Sword.h"
#include "fighters/SwordHand.h"

#include <memory>
#include <vector>

// Only declared, because Player.h includes this header and including it back would form a circle.
class Player;

class Man final : public Engine::Component {
public:
    using Body = Engine::Handle<Engine::Rigidbody>;
    // The part handles are bound by content under their field names. The number of parts is also
    // the walking limit of CutOff in Man.cpp, so the two change together.
    struct BodyParts {
        Body head, leftForearm, rightForearm, leftUpperArm, rightUpperArm, leftHand, rightHand;
        Body pelvis, chest, leftFoot, rightFoot, leftLeg, rightLeg;
        static void DescribeFields(Engine::FieldBuilder<BodyParts>& f);

        Engine::Rigidbody* Head() const { return head.get(); }
        Engine::Rigidbody* LeftForearm() const { return leftForearm.get(); }
        Engine::Rigidbody* RightForearm() const { return rightForearm.get(); }
        Engine::Rigidbody* LeftUpperArm() const { return leftUpperArm.get(); }
        Engine::Rigidbody* RightUpperArm() const { return rightUpperArm.get(); }
        Engine::Rigidbody* LeftHand() const { return leftHand.get(); }
        Engine::Rigidbody* RightHand() const { return rightHand.get(); }
        Engine::Rigidbody* Pelvis() const { return pelvis.get(); }
        Engine::Rigidbody* Chest() const { return chest.get(); }
        Engine::Rigidbody* LeftFoot() const { return leftFoot.get(); }
        Engine::Rigidbody* RightFoot() const { return rightFoot.get(); }
        Engine::Rigidbody* LeftLeg() const { return leftLeg.get(); }
        Engine::Rigidbody* RightLeg() const { return rightLeg.get(); }
    };

    // Parent of the effect that OnCutHead spawns; without it no effect appears.
    Engine::Handle<Engine::SceneObject> headCutEffectRoot;
    Engine::Handle<SwordHand> swordHand;
    BodyParts parts;
    static void DescribeFields(Engine::FieldBuilder<Man>& f);

    const BodyParts& Parts() const { return parts; }
    // Asks the hand, not the sword handle: after a release this can be false while SwordObject and
    // HeldSword still return the sword.
    bool HasSword() const { return swordHand && swordHand->HasSword(); }
    Engine::Vector3 SwordHandPosition() const;
    // Null without a sword hand; the position methods then fall back to the root's transform.
    Engine::Rigidbody* SwordHandRigidbody() const { return swordHand ? swordHand->Rigidbody() : nullptr; }
    Engine::SceneObject* SwordObject() const { return sword ? &sword->gameObject() : nullptr; }
    Sword* HeldSword() const { return sword.get(); }
    // To be turned by the hand's rotation only. Passing it through the hand's full transform would
    // apply the scale a second time.
    Engine::Vector3 HandToSwordTipLocal() const { return handToSwordTipLocal; }
    // Empty until ManualStart has run. Entries are handles that may have lost their body, so test
    // each before use.
    const std::vector<Body>& Rigidbodies() const { return rigidbodies; }

    Engine::Vector3 GetSwordTipPosition() const;
    Engine::Vector3 ConvertWorldPointToSwordHandLocalOffset(Engine::Vector3 worldPoint) const;
    Engine::Vector3 ConvertSwordHandLocalOffsetToWorldPoint(Engine::Vector3 localOffset) const;

    // The prefabs and the material are taken by value and moved onwards, so callers keep their own
    // references unless they move them in.
    void ManualStart(Player* player, std::shared_ptr<Engine::Prefab> swordPrefab,
                     std::shared_ptr<Engine::Material> bladeMaterial, std::shared_ptr<Engine::Prefab> lethalEffectPrefab);
    void ManualUpdate(float deltaTime);
    Engine::Vector3 CalcUpperBodyMassCenter() const;
    // Without a template the held sword stays and is started again (a new blade material, a fresh trail).
    void EquipSword(std::shared_ptr<Engine::Prefab> swordPrefab, std::shared_ptr<Engine::Material> bladeMaterial);
    // Spawns the effect only, one copy per call; it does not detach the head.
    void OnCutHead();
    void ReleaseSword();
    // Cut-off parts and a released sword that fell out of the arena leave the simulation.
    void RemoveLostParts();

private:
    Engine::Handle<Player> player;
    Engine::Handle<Sword> sword;
    // Measured by EquipSword at the moment of equipping, and not updated if the sword later shifts
    // in the hand.
    Engine::Vector3 handToSwordTipLocal;
    std::vector<Body> rigidbodies;
    std::shared_ptr<Engine::Prefab> lethalEffectPrefab;
};
