#pragma once
// A dark (or any colour) rim around a graphic's own shape: the graphic's quads are drawn again
// under it, shifted a few units in eight directions, in effectColor. It keeps captions readable
// on any background, light sky and snow included. The rim fades with the graphic's alpha.
//
// Content fields: "effectColor", "effectDistance" (canvas units).

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

#include <cstddef>

namespace Engine {
template <class C>
class FieldBuilder;
}

namespace Engine::UI {

class UiMesh;

class Outline final : public Component {
public:
    static void DescribeFields(FieldBuilder<Outline>& f);

    Color effectColor{0.0f, 0.0f, 0.0f, 0.85f};
    float effectDistance = 3.0f;

    // Puts the rim under the quads the graphic added from firstVertex and firstIndex on; the
    // graphic's own quads stay last, so they draw on top.
    void ModifyMesh(UiMesh& mesh, size_t firstVertex, size_t firstIndex, const Matrix4x4& localToSurface) const;
};

}  // namespace Engine::UI
