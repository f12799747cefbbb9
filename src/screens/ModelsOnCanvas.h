#pragma once
// 3D models (swords, gems) shown on a world-space canvas hang under its elements, but they are
// placed by scene transforms, which the layout does not move. This puts every element's
// transform where the layout puts the element: its pivot, in its parent element's frame (depth
// kept), so a model under an element moves with it.

namespace Engine::UI {
class RectTransform;
}

void PlaceTransformsByLayout(Engine::UI::RectTransform& root);
