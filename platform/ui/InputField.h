#pragma once
// A one-line text entry: a click focuses it, typing edits it, Enter ends the edit.
//
// While focused it receives SDL text input through the UI system (which starts
// and stops SDL's text input with the focus). Backspace removes the last
// character; Enter, Escape or a press anywhere else ends the edit and raises
// `onEndEdit` with the text. Typed control characters, line breaks and malformed
// UTF-8 are dropped; `characterLimit` counts characters (code points), 0 is no
// limit. The field shows its text in `textComponent` (rich text off, so typed
// tags stay text), with a caret while focused, and `placeholder` while empty.
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Selectable.h"

namespace tp {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit); raises onValueChanged when it changed.
    void setText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);
    int characterLimit() const { return limit_; }
    /// Cuts the current text when it is longer than the new limit.
    void setCharacterLimit(int n);
    bool isFocused() const { return focused_; }

    /// Takes the keyboard focus (when interactable) / gives it up, ending the edit.
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

    // ---- from the UI system ----------------------------------------------------------
    void ReceiveText(std::string_view utf8);
    void ReceiveBackspace();
    void FocusChanged(bool focused);

    /// Code points of a UTF-8 text (malformed bytes are not counted).
    static int CountCharacters(std::string_view s);

private:
    void assign(std::string t, bool notify);
    void refresh();

    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
};

}  // namespace tp
