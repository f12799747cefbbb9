#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.

#include "engine/math/Vector2.h"

namespace Engine {
template <class C>
class FieldBuilder;
}

namespace Engine::UI {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges on the minimum side are inside, on the maximum side outside.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }

    static void DescribeFields(FieldBuilder<Rect>& f);
};

}  // namespace Engine::UI
