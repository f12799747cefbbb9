/*
 * Ties the fighter component classes to the names that content uses for them. The strings, not the
 * C++ names, are what content is matched against, so a renamed class should keep its string unless
 * the content changes with it.
 */
#include "fighters/FighterComponents.h"

#include "fighters/Helmet.h"
#include "fighters/Man.h"
#include "fighters/Player.h"
#include "fighters/RagdollJoint.h"
#include "fighters/Sword.h"
#include "fighters/SwordBlade.h"
#include "fighters/SwordHand.h"
#include "fighters/SwordTrajectory.h"

using namespace Engine;

void RegisterFighterComponents()
{
    RegisterComponentType<Helmet>("Helmet");
    RegisterComponentType<Man>("Man");
    RegisterComponentType<Player>("Player");
    RegisterComponentType<PlayerSettingsHolder>("PlayerSettingsHolder");
    RegisterComponentType<RagdollJoint>("RagdollJoint");
    RegisterComponentType<Sword>("Sword");
    RegisterComponentType<SwordBlade>("SwordBlade");
    RegisterComponentType<SwordHand>("SwordHand");
    RegisterComponentType<SwordTrajectory>("SwordTrajectory");
}
