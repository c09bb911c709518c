#pragma once
// A press that throws something away is asked for twice: the first turns the button to
// its question (its own words and colour), a second within `seconds` does the action,
// and otherwise the button turns back by itself. It turns back, too, when it is hidden.
#include <functional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Image;
class Text;

class AskFirst : public Component {
public:
    Image* face = nullptr;   ///< authored: the button's background
    Text* label = nullptr;   ///< authored: the button's label
    std::string question;    ///< what the label says while it asks
    Color askColor = Color::white();
    float seconds = 3;       ///< real seconds the question stands
    std::function<void()> onConfirmed;

    /// The button was pressed: ask, or (while asking) do it.
    void Press();
    bool asking() const { return asking_; }

    void Update() override;
    void OnDisable() override;

private:
    void Ask(bool on);
    bool asking_ = false;
    float left_ = 0;
    std::string plain_;
    Color plainColor_ = Color::white();
};

}  // namespace tp
