/*
 * Declares component types whose fields cover numbers, text, math values, a nested struct,
 * handles, lists and a shared asset. Each type hands a field builder pairs of a name and a member
 * pointer, and these pairs are what ties a name in content to a member.
 */
#pragma once
// Components the content tests name in their files.

#include "engine/assets/TextAsset.h"
#include "engine/scene/FieldTable.h"

#include <memory>
#include <string>
#include <vector>

// A plain value held inside Fighter, not a component itself, so it describes its own two fields
// but needs no registration.
struct Hp {
    float max = 100.0f;
    float current = 100.0f;
    static void DescribeFields(Engine::FieldBuilder<Hp>& f) { f.Field("max", &Hp::max).Field("current", &Hp::current); }
};

class BodyPart : public Engine::Component {
public:
    int index = 0;
    bool cuttable = true;
    Engine::Color tint;
    static void DescribeFields(Engine::FieldBuilder<BodyPart>& f)
    {
        f.Field("index", &BodyPart::index).Field("cuttable", &BodyPart::cuttable).Field("tint", &BodyPart::tint);
    }
};

class Fighter : public Engine::Component {
public:
    std::string label;
    float speed = 1.0f;
    Engine::Vector3 offset;
    Engine::Quaternion turn;
    Hp hp;
    Engine::Handle<BodyPart> head;
    Engine::Handle<Engine::SceneObject> hand;
    std::vector<Engine::Handle<BodyPart>> parts;
    std::vector<std::string> tags;
    std::shared_ptr<Engine::TextAsset> notes;
    static void DescribeFields(Engine::FieldBuilder<Fighter>& f)
    {
        // Names are separate strings, so renaming a member alone leaves its content name as it
        // was.
        f.Field("label", &Fighter::label).Field("speed", &Fighter::speed).Field("offset", &Fighter::offset);
        f.Field("turn", &Fighter::turn).Field("hp", &Fighter::hp).Field("head", &Fighter::head);
        f.Field("hand", &Fighter::hand).Field("parts", &Fighter::parts).Field("tags", &Fighter::tags);
        f.Field("notes", &Fighter::notes);
    }
};

// Makes BodyPart and Fighter nameable in the tests' content.
void RegisterTestComponents();
