#pragma once
// A coloured shape or a picture, optionally filled only in part.
//
// Without a picture the image is a solid shape in `color`; with one, the picture
// is tinted by `color` (and cut to the shape). A Circle is fully rounded: a disc on
// a square rect, a pill on a longer one. A filled image shows `fillAmount`
// of itself: Horizontal from the left or right edge, Vertical from the bottom or
// top, Radial360 a pie that starts at the origin edge's middle and turns clockwise
// (or counter-clockwise) round the centre.
#include <memory>

#include "platform/ui/Graphic.h"

namespace tp {

class Picture;

enum class ImageShape { Rect, RoundedRect, Circle };
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Horizontal fills use Left/Right, Vertical ones Bottom/Top (Left reads as Bottom,
/// Right as Top); Radial360 starts on the given side.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    std::shared_ptr<Picture> sprite;
    ImageShape shape = ImageShape::Rect;
    /// Corner radius of RoundedRect, in rect units.
    float cornerRadius = 24;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    /// Shrinks the drawn picture inside the rect to keep the picture's proportions.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Kept within 0..1.
    void setFillAmount(float v);

    void Populate(UiMesh& mesh, const UiDrawContext& ctx) override;
    /// The part of the rect the picture is drawn in (all of it unless preserveAspect).
    UiRect drawRect() const;

private:
    float fillAmount_ = 1;
};

}  // namespace tp
