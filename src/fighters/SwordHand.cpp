/*
 * Forwards the hand body's collision callbacks to its fighter, but only between ManualStart, which
 * sets the owner and the held flag, and ReleaseSword, which clears the flag.
 */
#include "fighters/SwordHand.h"

#include "engine/scene/FieldTable.h"
#include "fighters/Player.h"

using namespace Engine;

void SwordHand::DescribeFields(FieldBuilder<SwordHand>& f) { f.Field("rigidbody", &SwordHand::rigidbody); }

void SwordHand::ManualStart(Player* owner)
{
    player = owner;
    hasSword = true;
}

void SwordHand::OnCollisionEnter(const Collision& collision)
{
    if (hasSword && player) player->OnSwordHit(collision);
}

void SwordHand::OnCollisionStay(const Collision& collision)
{
    if (hasSword && player) player->OnSwordStay(collision);
}

