#pragma once
// Prefabs and scenes are fuzzed with every component type content can name: each layer's
// library registers its types when it loads, so one type per layer proves the layer is there.

#include "engine/scene/FieldTable.h"

#include <cstdio>
#include <cstdlib>

inline void RequireEveryLayersComponents()
{
    static const bool checked = [] {
        for (const char* name : {"Rigidbody", "MeshRenderer", "Canvas", "Player", "Morvek.BluredScreenRenderer",
                                 "DownButton", "Level", "MainUi", "SystemService", "Main"}) {
            if (!Engine::ComponentTypes::Find(name)) {
                std::fprintf(stderr, "fuzz: component type %s is not registered\n", name);
                std::abort();
            }
        }
        return true;
    }();
    (void)checked;
}
