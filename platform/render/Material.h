#pragma once
// A material: a named look shared by every renderer that uses it.
//
// Materials are shared values (`MaterialPtr`): content creates them once and hands
// the same pointer to many renderers, so changing a shared material changes them
// all. A renderer's `material()` / `materials()` replace the shared ones with
// copies of its own named "<name> (Instance)" (see Renderer.h); name lookups that
// want the authored material strip that suffix.
//
// Properties: the main colour `color` (also reachable as "_Color" and
// "_BaseColor"), the emission colour "_EmissionColor" (black until set; it adds to
// the lit colour whenever it is not black), and any other named colours and floats
// content chooses. Keywords are recorded for callers that test them; drawing does
// not depend on them.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/runtime/Math.h"

namespace tp {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(std::string name, Color color = Color::white());
    /// A new shared material.
    static MaterialPtr Create(std::string name, Color color = Color::white());
    /// A copy of `source` under a new name (properties and keywords copied).
    static MaterialPtr Copy(const Material& source, std::string name);

    std::string name;
    Color color = Color::white();

    /// Sets a colour property; "_Color" and "_BaseColor" set `color`.
    void SetColor(std::string_view property, Color c);
    /// A colour property; black for a property never set (white for the main colour).
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    /// Whether the property exists: the main colour, the emission colour, and every
    /// property set once.
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// The emission colour (shorthand for GetColor("_EmissionColor")).
    Color emission() const { return emission_; }

private:
    Color emission_ = Color::black();
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace tp
