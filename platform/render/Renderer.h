#pragma once
// Something the draw pass shows: the base of mesh, skinned mesh and sprite renderers.
//
// Materials: `sharedMaterials()` are the renderer's slots as assigned (shared with
// every other renderer given the same materials). Reading `materials()` or
// `material()` first replaces each slot that this renderer does not own yet by a
// copy named "<name> (Instance)", owned by this renderer from then on, so that
// changing it changes this renderer alone; assigning a material puts that material
// itself in the slot (a later read copies it again).
//
// Drawing order: sorting layer (see SortingLayers), then sorting order, then depth
// from the camera, far to near (painter's order); a SortingGroup up the parents
// replaces the first two by its own and keeps its renderers together. A flat face
// sorts by its farthest point, so a lane goes under the troops on it; pieces lying
// on each other (a highlight on a tile, a tile on the water) need a higher sorting
// order for the upper one, since their depths tie.
// A renderer draws while its object is active and it is enabled; the scene's
// RenderSystem draws it (see RenderSystem.h).
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace tp {

class Display;

/// What one renderer needs to add its shapes to a frame.
struct RenderContext {
    const Camera::View& view;
    DrawList& list;
    Display* display;  // for pictures; may be null
};

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// The slots as assigned (instances once `materials()` made them).
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> m) { materials_ = std::move(m); }
    /// The first slot, or null.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    /// Puts `m` in the first slot (adding one when there is none).
    void setSharedMaterial(MaterialPtr m);

    /// This renderer's own copies of every slot (made on first read, see above).
    const std::vector<MaterialPtr>& materials();
    /// Assigns the slots as given (same as setSharedMaterials).
    void setMaterials(std::vector<MaterialPtr> m) { setSharedMaterials(std::move(m)); }
    /// This renderer's own copy of the first slot (a white "Default-Material" when empty).
    MaterialPtr material();
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }
    /// Whether this renderer made `m` as its own copy.
    bool ownsMaterial(const MaterialPtr& m) const;

    /// The world box around what this renderer draws.
    virtual Bounds bounds() const { return Bounds(transform()->position(), {}); }

    /// Adds this renderer's shapes to a frame; the draw pass has set the sort key.
    virtual void Collect(RenderContext& ctx) = 0;
    /// The sort key of this renderer under `view` (sorting group, layer, order).
    SortKey sortKey(const Camera::View& view) const;

    /// Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

protected:
    /// The material of slot `index` (clamped to the last slot), or null.
    const Material* materialAt(int index) const;
    /// For ResetAsBuilt: the layer, order and slots of `built`, no copies of its own.
    bool copyBuilt(const Renderer& built);

private:
    MaterialPtr instantiate(const MaterialPtr& m);
    std::vector<MaterialPtr> materials_;
    std::vector<MaterialPtr> owned_;
    bool registered_ = false;
    friend class RenderSystem;
    size_t renderSlot_ = 0;  // where the render system lists it
};

}  // namespace tp
