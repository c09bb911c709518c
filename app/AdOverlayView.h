#pragma once
// The local publisher SDK's advertisements and dialogs, drawn in the window on top
// of everything: an interstitial card that closes itself after its time (or on a
// click once it has run a second), a rewarded video card with its countdown whose
// early close means no reward, the banner strip, the consent card and the cohort
// menu. While a card is up it takes every press, so the game underneath sees none.
// Headless runs do not need it: their advertisements close by themselves.
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace tp {

class Button;
class Canvas;
class GameObject;
class LocalPublisherSdk;
class Text;

class AdOverlayView : public Component {
public:
    /// Set before the first frame; the SDK must outlive the scene.
    LocalPublisherSdk* sdk = nullptr;

    void Awake() override;
    void Update() override;

private:
    void Build();
    void ShowCard(bool on);
    void SetChoices(const std::vector<std::string>& choices);
    /// The text under `key` in the language shown, looked up once per scene.
    const std::string& W(const char* key);
    std::string W(const char* key, const std::string& value);

    Canvas* canvas_ = nullptr;
    GameObject* blocker_ = nullptr;  // full-screen dim layer that takes the pointer
    GameObject* card_ = nullptr;
    Text* title_ = nullptr;
    Text* body_ = nullptr;
    Button* close_ = nullptr;
    Text* closeLabel_ = nullptr;
    GameObject* banner_ = nullptr;
    Text* stars_ = nullptr;      // the rate-us card's five stars
    Button* rate_ = nullptr;     // the rate-us card's second choice
    Text* note_ = nullptr;       // says that an advertisement is a placeholder
    std::vector<GameObject*> choiceButtons_;
    std::vector<std::string> shownChoices_;
    double overlayStarted_ = -1;
    std::map<std::string, std::string, std::less<>> words_;
};

}  // namespace tp
