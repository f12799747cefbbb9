/*
 * Registers the engine's physics, audio and render types and then the fighters' own components, so
 * one call prepares all that a fighter prefab names. The component names are the same strings that
 * RegisterFighterComponents uses, so a component added or renamed in one list needs the same
 * change in the other.
 */
#include "fighters/FighterRegistration.h"

#include "engine/audio/AudioRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/FieldTable.h"
#include "fighters/Helmet.h"
#include "fighters/Man.h"
#include "fighters/Player.h"
#include "fighters/PlayerSettings.h"
#include "fighters/RagdollJoint.h"
#include "fighters/Sword.h"
#include "fighters/SwordBlade.h"
#include "fighters/SwordHand.h"
#include "fighters/SwordTrajectory.h"

void RegisterFighterTypes()
{
    Engine::RegisterPhysicsTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterRenderTypes();
    using Engine::RegisterComponentType;
    RegisterComponentType<SwordTrajectory>("SwordTrajectory");
    RegisterComponentType<Man>("Man");
    RegisterComponentType<Helmet>("Helmet");
    RegisterComponentType<Player>("Player");
    RegisterComponentType<SwordHand>("SwordHand");
    RegisterComponentType<Sword>("Sword");
    RegisterComponentType<SwordBlade>("SwordBlade");
    RegisterComponentType<RagdollJoint>("RagdollJoint");
    RegisterComponentType<PlayerSettingsHolder>("PlayerSettingsHolder");
}
