#pragma once
// A template: a named builder that creates a new object tree (the root is returned).
//
// A reusable template (`reuse` set) lets the scene keep the trees it builds: when such
// a tree is removed whole (its root destroyed), the scene takes it out as usual (every
// removal callback runs, every handle to it dies) but keeps its objects, puts them back
// as the builder made them, and hands them to the next Instantiate of the template
// instead of building anew (see Scene.h for what "as built" covers).
#include <functional>
#include <memory>
#include <string>

namespace tp {

class GameObject;
class Scene;

struct Template {
    std::string name;
    std::function<GameObject*(Scene&)> build;
    /// Set on reusable templates: the identity copies of the template share.
    std::shared_ptr<const void> reuse{};
    /// For a reusable template whose builder makes different trees in different
    /// conditions: which one it would make now (kept trees of another are not handed out).
    std::function<int()> variant{};
    bool valid() const { return bool(build); }
};

}  // namespace tp
