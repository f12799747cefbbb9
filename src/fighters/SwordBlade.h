#pragma once
// Marks a sword collider as blade: only blade contacts wound or clash.

#include "engine/scene/Component.h"

class SwordBlade final : public Engine::Component {};
