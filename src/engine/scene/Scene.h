#pragma once
// Scenes: sets of root objects that are loaded and unloaded together. Scene is a small value
// that names a scene; it turns invalid once the scene is unloaded. New objects go to the active
// scene. Loading a scene file by name lives in engine/assets (SceneLoading.h).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class Scene {
public:
    Scene() = default;

    bool IsValid() const;
    bool isLoaded() const { return IsValid(); }
    const std::string& name() const;  // empty when invalid
    int rootCount() const;
    std::vector<SceneObject*> GetRootObjects() const;
    int handle() const { return id_; }

    bool operator==(const Scene& other) const { return id_ == other.id_; }

private:
    friend class SceneManager;
    explicit Scene(int id) : id_(id) {}
    int id_ = 0;
};

class SceneManager {
public:
    // A new, empty, loaded scene (names need not be unique; lookups take the first).
    static Scene CreateScene(std::string name);
    // Destroys every object of the scene (deferred, like Destroy) and forgets the scene.
    // When it was the active scene, the first remaining scene becomes active.
    static void UnloadScene(Scene scene);
    // The scene new objects go to; created ("Untitled") when there is none.
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByHandle(int handle);  // invalid when no such scene is loaded
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // Takes a detached root as a new root object of a loaded scene, where it wakes. Returns it;
    // null when refused (warning).
    static SceneObject* AddRootObject(Scene scene, std::unique_ptr<SceneObject> root);
    // Moves a root object (and its subtree) to another loaded scene.
    static void MoveObjectToScene(SceneObject& root, Scene scene);

    // Drops every scene, object, routine and registered update at once (tests, shutdown).
    static void Reset();
};

}  // namespace Engine
