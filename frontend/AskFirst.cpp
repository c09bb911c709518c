/*
 * Makes a button ask before it acts: Press and the unscaled timer in Update both switch the state
 * through Ask, which swaps the look and keeps the plain one for later.
 */
#include "frontend/AskFirst.h"

#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tp {

void AskFirst::Press() {
    if (!asking_) {
        Ask(true);
        return;
    }
    // Turned back first, so onConfirmed finds the button plain and no longer asking.
    Ask(false);
    if (onConfirmed) onConfirmed();
}

void AskFirst::Update() {
    if (!asking_) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) Ask(false);
}

void AskFirst::OnDisable() { Ask(false); }

void AskFirst::Ask(bool on) {
    // Without this, hiding a button that is not asking would write plain_ over its label before it
    // had been captured.
    if (on == asking_) return;
    asking_ = on;
    left_ = seconds;
    if (on) {
        if (label) plain_ = label->text;
        if (face) plainColor_ = face->color;
    }
    if (label) label->text = on ? question : plain_;
    if (face) face->color = on ? askColor : plainColor_;
}

}  // namespace tp
