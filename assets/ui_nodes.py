"""Building blocks of user-interface content for the generators: rect transforms, images, texts
and object nodes as the scene and prefab JSON names them."""

MIDDLE_CENTER = 4


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def image(color, raycast=False, enabled=True):
    c = {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}
    if not enabled:
        c["enabled"] = False
    return c


def text(value, size, color, anchor=MIDDLE_CENTER, spacing=None):
    fields = {"text": value, "fontSize": size, "color": color, "alignment": anchor, "raycastTarget": False}
    if spacing is not None:
        fields["lineSpacing"] = spacing
    return {"type": "Text", "fields": fields}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n
