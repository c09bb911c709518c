/*
 * Stores a material's colours, floats and keywords by name. The main and emission colours live in
 * fields of their own, and the setters, getters and HasProperty route their names there before
 * looking in the maps.
 */
#include "platform/render/Material.h"

namespace tp {

namespace {
// Both names reach the same field, so a colour set under one is read back under the other.
bool IsMainColor(std::string_view p) { return p == "_Color" || p == "_BaseColor"; }
constexpr std::string_view kEmission = "_EmissionColor";
}  // namespace

Material::Material(std::string n, Color c) : name(std::move(n)), color(c) {}

MaterialPtr Material::Create(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

MaterialPtr Material::Copy(const Material& source, std::string name) {
    // The copy has its own property values, so changing one later leaves the source as it was.
    auto m = std::make_shared<Material>(source);
    m->name = std::move(name);
    return m;
}

void Material::SetColor(std::string_view p, Color c) {
    if (IsMainColor(p)) color = c;
    else if (p == kEmission) emission_ = c;
    else colors_.insert_or_assign(std::string(p), c);
}

Color Material::GetColor(std::string_view p) const {
    if (IsMainColor(p)) return color;
    if (p == kEmission) return emission_;
    auto it = colors_.find(p);
    // An unset colour reads as black and an unset float as 0; HasProperty tells unset from stored.
    return it == colors_.end() ? Color::black() : it->second;
}

void Material::SetFloat(std::string_view p, float v) { floats_.insert_or_assign(std::string(p), v); }

float Material::GetFloat(std::string_view p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view p) const {
    // The main and emission names count as present even if never set.
    return IsMainColor(p) || p == kEmission || colors_.count(p) || floats_.count(p);
}

void Material::EnableKeyword(std::string_view k) { keywords_.emplace(k); }

void Material::DisableKeyword(std::string_view k) {
    auto it = keywords_.find(k);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view k) const { return keywords_.count(k) != 0; }

}  // namespace tp
