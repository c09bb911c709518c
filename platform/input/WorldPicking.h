#pragma once
// What a press in the world lands on: the nearest collider that the ray from the
// main camera through the pointer meets (3D colliders and 2D colliders alike).
namespace tp {

class GameObject;
class Scene;

/// The object of the nearest collider under the logical point (origin bottom-left),
/// or null without a main camera or a hit.
GameObject* PickWorldObject(Scene& scene, float x, float y);

}  // namespace tp
