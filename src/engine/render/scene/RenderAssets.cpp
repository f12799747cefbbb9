/*
 * Turns JSON text into materials, meshes and quality settings, and registers a loader for each
 * with Resources. The loaders pass the bytes and a name taken from the path to the parse
 * functions, which check that the text is a JSON object before a reader class fills in the asset.
 * Problems in single fields are logged and skipped; a material or mesh comes back null when its
 * text is not an object, and a mesh also when its vertices are unusable.
 */
#include "engine/render/scene/RenderAssets.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// "Materials/Blade" gives "Blade", and a path without a slash is returned whole. The result is a
// view into path and must not outlive its characters.
std::string_view FileName(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Lays the file's fields over a Material that already holds its defaults, so skipping a field is
// enough to keep its default. It stores references only; the JSON and the material must outlive
// it.
class MaterialReader {
public:
    MaterialReader(const Json& j, Material& m) : j_(j), m_(m) {}

    void Read()
    {
        // Read first so that the warnings for later fields carry the name given in the file.
        if (auto v = Find("name", &Json::is_string)) m_.name = v->get<std::string>();
        if (auto v = Find("kind", &Json::is_string)) {
            if (!Material::ParseKind(v->get<std::string>(), m_.kind)) {
                Warn("kind", "is not Lit, Unlit, Emissive or Additive; Lit used");
            }
        }
        ReadColor("color", m_.color);
        ReadColor("emission", m_.emissionColor);
        if (auto v = Find("smoothness", &Json::is_number)) m_.smoothness = v->get<float>();
        if (auto v = Find("glow", &Json::is_number)) m_.glow = v->get<float>();
        if (auto v = Find("doubleSided", &Json::is_boolean)) m_.doubleSided = v->get<bool>();
        if (auto v = Find("texture", &Json::is_string)) ReadTexture(v->get<std::string>());
    }

private:
    // The type test is passed as a member function pointer, so one lookup serves all types. A
    // missing key is silent, a wrong type (JSON null included) warns, and both give null. The
    // returned pointer leads into j_.
    const Json* Find(const char* key, bool (Json::*is)() const noexcept)
    {
        auto it = j_.find(key);
        if (it == j_.end()) return nullptr;
        if (!((*it).*is)()) {
            Warn(key, "has the wrong type; default kept");
            return nullptr;
        }
        return &*it;
    }

    void ReadColor(const char* key, Color& out)
    {
        const Json* v = Find(key, &Json::is_array);
        if (!v) return;
        // Alpha starts at 1, so [0.3, 0.8, 1] becomes (0.3, 0.8, 1, 1). Components are gathered
        // here and copied to out only when all are numbers, so a bad list never changes part of a
        // colour.
        float c[4] = {0, 0, 0, 1};
        bool ok = v->size() == 3 || v->size() == 4;
        for (size_t i = 0; ok && i < v->size(); ++i) {
            ok = (*v)[i].is_number();
            if (ok) c[i] = (*v)[i].get<float>();
        }
        if (ok) out = {c[0], c[1], c[2], c[3]};
        else Warn(key, "is not [r, g, b] or [r, g, b, a]; default kept");
    }

    // Content names built-in textures only; there is no image loader yet.
    void ReadTexture(const std::string& name)
    {
        if (name == "SoftDot") m_.texture = SoftDot();
        else Warn("texture", "names no built-in texture (known: SoftDot); none used");
    }

    static std::shared_ptr<Texture> SoftDot()
    {
        // Materials share one texture for as long as any of them holds it; the next request after
        // that makes a new one. The local strong pointer keeps it alive until it is returned.
        static std::weak_ptr<Texture2D> shared;
        auto texture = shared.lock();
        if (!texture) shared = texture = MakeSoftDotTexture();
        return texture;
    }

    void Warn(const char* key, const char* why) const
    {
        Log::Warning(fmt::format("Material {}: {} {}", m_.name, key, why));
    }

    const Json& j_;
    Material& m_;
};

std::shared_ptr<Asset> LoadMaterial(const AssetSource& source)
{
    return ParseMaterial(source.bytes, FileName(source.path));
}

// Every element as n floats; false (nothing appended) when the value is not such a list.
bool ReadVectors(const Json& list, size_t n, std::vector<float>& out)
{
    // Lets callers reuse one vector. [[1, 2, 3], [4, 5, 6]] with n = 3 gives six floats in a row,
    // and an empty list succeeds with none. After false, out may hold values read before the bad
    // element, so use it only on true.
    out.clear();
    if (!list.is_array()) return false;
    for (const Json& v : list) {
        if (!v.is_array() || v.size() != n) return false;
        for (const Json& c : v) {
            if (!c.is_number()) return false;
            out.push_back(c.get<float>());
        }
    }
    return true;
}

bool ReadIndices(const Json& list, std::vector<uint32_t>& out)
{
    out.clear();
    if (!list.is_array()) return false;
    for (const Json& i : list) {
        // A negative or fractional number, even 1.0, rejects the whole list.
        if (!i.is_number_unsigned()) return false;
        out.push_back(i.get<uint32_t>());
    }
    return true;
}

// Fills a mesh in a fixed order: vertices first, because the submesh indices and the per-vertex
// lists are checked against them, then triangles, which must be there before normals can be
// computed.
class MeshReader {
public:
    MeshReader(const Json& j, Mesh& mesh) : j_(j), mesh_(mesh) {}

    bool Read()
    {
        std::vector<float> f;
        // A missing key yields JSON null, which fails the list test and ends in the same error as
        // a malformed list. value() needs j_ to be an object, which ParseMesh has checked.
        if (!ReadVectors(j_.value("vertices", Json()), 3, f) || f.empty()) {
            Log::Error(fmt::format("Mesh {}: \"vertices\" is not a list of [x, y, z]", mesh_.name));
            return false;
        }
        std::vector<Vector3> points(f.size() / 3);
        for (size_t i = 0; i < points.size(); ++i) points[i] = {f[3 * i], f[3 * i + 1], f[3 * i + 2]};
        mesh_.SetVertices(points);
        ReadSubmeshes();
        if (ReadOptional("normals", 3, f)) {
            std::vector<Vector3> normals(points.size());
            for (size_t i = 0; i < normals.size(); ++i) normals[i] = {f[3 * i], f[3 * i + 1], f[3 * i + 2]};
            mesh_.SetNormals(normals);
        } else {
            mesh_.RecalculateNormals();
        }
        if (ReadOptional("uv", 2, f)) {
            std::vector<Vector2> uv(points.size());
            for (size_t i = 0; i < uv.size(); ++i) uv[i] = {f[2 * i], f[2 * i + 1]};
            mesh_.SetUVs(uv);
        }
        return true;
    }

private:
    // True when key holds one n-vector per vertex.
    bool ReadOptional(const char* key, size_t n, std::vector<float>& f)
    {
        auto it = j_.find(key);
        if (it == j_.end()) return false;
        // With 4 vertices, normals need 12 floats and uv needs 8.
        if (ReadVectors(*it, n, f) && f.size() == static_cast<size_t>(mesh_.vertexCount()) * n) return true;
        Log::Warning(fmt::format("Mesh {}: \"{}\" does not give one value per vertex; left out", mesh_.name, key));
        return false;
    }

    void ReadSubmeshes()
    {
        std::vector<const Json*> lists;
        // "submeshes" wins when both keys exist; if it is not an array, "triangles" is used as a
        // single submesh. The pointers lead into j_, which avoids copying the lists.
        if (auto it = j_.find("submeshes"); it != j_.end() && it->is_array()) {
            for (const Json& l : *it) lists.push_back(&l);
        } else if (auto t = j_.find("triangles"); t != j_.end()) {
            lists.push_back(&*t);
        }
        // At least one submesh exists even without any triangles. The count is set before filling,
        // and a bad list keeps its empty slot, so later submeshes still line up with their
        // materials.
        mesh_.SetSubMeshCount(static_cast<int>(std::max<size_t>(1, lists.size())));
        std::vector<uint32_t> indices;
        for (size_t i = 0; i < lists.size(); ++i) {
            if (!ReadIndices(*lists[i], indices)) {
                Log::Warning(fmt::format("Mesh {}: submesh {} is not a list of indices; left empty", mesh_.name, i));
                continue;
            }
            mesh_.SetTriangles(indices, static_cast<int>(i));  // refuses partial triangles and bad indices
        }
    }

    const Json& j_;
    Mesh& mesh_;
};

std::shared_ptr<Asset> LoadMesh(const AssetSource& source) { return ParseMesh(source.bytes, FileName(source.path)); }

std::shared_ptr<Asset> LoadQuality(const AssetSource& source)
{
    return std::make_shared<RenderQualityAsset>(RenderQuality::FromJson(source.bytes, FileName(source.path)));
}

}  // namespace

// Call this before loading any of these kinds by path; the loaders are local to this file and
// reached only through these registrations.
void RegisterRenderAssetKinds()
{
    Resources::RegisterKind("material", {".material.json", "", ".json"}, &LoadMaterial);
    Resources::RegisterKind("mesh", {".mesh.json", "", ".json"}, &LoadMesh);
    Resources::RegisterKind("renderquality", {".renderquality.json", "", ".json"}, &LoadQuality);
}

std::shared_ptr<Material> ParseMaterial(std::string_view text, std::string_view defaultName)
{
    // The last argument turns exceptions off, so malformed text gives a discarded value, tested
    // below, instead of throwing.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(fmt::format("Material {}: not a JSON object", defaultName));
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // Set before reading, so that it serves files without a name and any warning about the name
    // field itself.
    m->name = std::string(defaultName);
    MaterialReader(j, *m).Read();
    return m;
}

std::shared_ptr<Mesh> ParseMesh(std::string_view text, std::string_view defaultName)
{
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(fmt::format("Mesh {}: not a JSON object", defaultName));
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(std::string(defaultName));
    // A mesh that fails is dropped here, so callers never get one without vertices. Its name is
    // always defaultName, as no name field is read.
    return MeshReader(j, *mesh).Read() ? mesh : nullptr;
}

}  // namespace Engine
