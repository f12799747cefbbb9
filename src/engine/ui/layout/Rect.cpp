/*
 * Registers a rectangle's corner and size under the names x, y, width and height.
 */
#include "engine/ui/layout/Rect.h"

#include "engine/scene/FieldTable.h"

namespace Engine::UI {

void Rect::DescribeFields(FieldBuilder<Rect>& f)
{
    f.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

}  // namespace Engine::UI
