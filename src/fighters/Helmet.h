#pragma once
// A helmet template's root. Its look is recoloured from its wearer's body and joint materials.

#include "engine/scene/Component.h"

class Helmet final : public Engine::Component {};
