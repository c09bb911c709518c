#pragma once
// A template: a named builder that creates a new object tree (the root is returned).
#include <functional>
#include <string>

namespace tp {

class GameObject;
class Scene;

struct Template {
    std::string name;
    std::function<GameObject*(Scene&)> build;
    bool valid() const { return bool(build); }
};

}  // namespace tp
