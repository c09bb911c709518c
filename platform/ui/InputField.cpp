/*
 * Keeps a text of whole, well-formed characters and mirrors it in the text and placeholder
 * components. Incoming text passes through clean, by way of assign when set from code and
 * ReceiveText when typed. A change is stored and shown by refresh before its event is raised, so
 * listeners see the new state. Focus is requested from the UiSystem, and FocusChanged applies it
 * to the field.
 */
#include "platform/ui/InputField.h"

#include "platform/runtime/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tp {

namespace {

// The well-formed, printable characters of `in`, at most `limit` (< 0: all).
std::string clean(std::string_view in, int limit, int& count) {
    std::string out;
    count = 0;
    size_t i = 0;
    while (i < in.size() && (limit < 0 || count < limit)) {
        auto c = static_cast<unsigned char>(in[i]);
        // The lead byte gives the length in bytes; 0 marks a stray continuation byte or an invalid
        // lead.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = n > 0 && i + n <= in.size();
        uint32_t cp = 0;
        if (ok) {
            cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
            for (size_t k = 1; k < n; ++k) {
                auto b = static_cast<unsigned char>(in[i + k]);
                if ((b & 0xC0) != 0x80) { ok = false; break; }
                cp = (cp << 6) | (b & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static const uint32_t minFor[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, but a two-byte form must reach 0x80, so they are rejected
        // as overlong.
        if (ok && (cp < minFor[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
        // Skips one byte only, so a broken sequence does not swallow a valid character right after
        // it.
        if (!ok) { ++i; continue; }
        if (cp >= 0x20 && cp != 0x7F) {
            out.append(in.substr(i, n));
            ++count;
        }
        i += n;
    }
    return out;
}

}  // namespace

int InputField::CountCharacters(std::string_view s) {
    int n = 0;
    clean(s, -1, n);
    return n;
}

void InputField::assign(std::string t, bool notify) {
    int n = 0;
    // A limit of 0 means none, which clean expects as -1; passing 0 on would drop everything.
    std::string c = clean(t, limit_ > 0 ? limit_ : -1, n);
    // Compared after cleaning, so input that is cut back to the current text raises nothing.
    bool changed = c != text_;
    text_ = std::move(c);
    refresh();
    if (changed && notify) onValueChanged.Raise(text_);
}

void InputField::setText(std::string_view t) { assign(std::string(t), true); }
void InputField::SetTextWithoutNotify(std::string_view t) { assign(std::string(t), false); }

void InputField::setCharacterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    assign(text_, true);
}

void InputField::Start() { refresh(); }

void InputField::refresh() {
    if (Text* t = textComponent.get()) {
        t->richText = false;
        t->text = focused_ ? text_ + "|" : text_;
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::ReceiveText(std::string_view utf8) {
    if (!focused_) return;
    int room = -1;
    if (limit_ > 0) {
        room = limit_ - CountCharacters(text_);
        if (room <= 0) return;
    }
    int n = 0;
    // With a limit of 5 and 3 characters held, room is 2 and the rest of the input is dropped.
    std::string add = clean(utf8, room, n);
    if (add.empty()) return;
    text_ += add;
    refresh();
    onValueChanged.Raise(text_);
}

void InputField::ReceiveBackspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a three-byte character is erased
    // whole and text_ stays well-formed.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    refresh();
    onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    scene()->GetSystem<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    auto& ui = scene()->GetSystem<UiSystem>();
    if (ui.focusedField() == this) ui.SetFocus(nullptr);
    else if (focused_) FocusChanged(false);
}

void InputField::FocusChanged(bool focused) {
    // Repeated calls with the same state stop here, so onEndEdit is raised once per ended edit.
    if (focused == focused_) return;
    focused_ = focused;
    refresh();
    if (!focused) onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hidden mid-edit: drop the focus quietly; the edit did not end by the player's choice.
    if (!focused_) return;
    // Set directly because FocusChanged would raise onEndEdit.
    focused_ = false;
    refresh();
    if (auto* ui = scene()->FindSystem<UiSystem>(); ui && ui->focusedField() == nullptr) ui->SetFocus(nullptr);
}

}  // namespace tp
