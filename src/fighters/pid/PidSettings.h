#pragma once

namespace Engine {
template <class C>
class FieldBuilder;
}

// Gains of one controller. Several controllers share one record, so they keep a reference to it.
struct PidSettings {
    float kp = 0.0f;
    float ki = 0.0f;
    float kd = 0.0f;
    // Content field names (defined with the fighter settings).
    static void DescribeFields(Engine::FieldBuilder<PidSettings>& f);
};
