// The two sides' panels on the match screen.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "deployment/PlayerPanelUI.h"
#include "deployment/TroopQueueItem.h"
#include "frontend/GameplayUI.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"

namespace tp::screens {
namespace {

/// A health bar of 0..100 on a dark track, filled in `color` in `direction`; it shows,
/// it takes no touches.
Slider* HealthBar(Ui& ui, const char* name, Transform* parent, const ScreenBox& box, Color color,
                  SliderDirection direction) {
    Image* track = ui.Panel(name, parent, box, Color::Hex("#0E1422"));
    track->raycastTarget = false;
    RectTransform* fill = ui.Stretch("Fill", track->transform());
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->color = color;
    fillImage->shape = ImageShape::RoundedRect;
    fillImage->raycastTarget = false;
    auto* bar = track->gameObject()->AddComponent<Slider>();
    bar->fillRect = fill;
    bar->direction = direction;
    bar->interactable = false;
    bar->setMaxValue(100);
    bar->setValue(100);
    return bar;
}

/// One panel: the side's name, a bar in the side's colour and the number. Hidden
/// (alpha 0) until the match runs.
PlayerPanelUI* SidePanel(ScreenContext& ctx, Transform* parent, const std::string& key, PanelType type, Color side) {
    const BoxOf& box = ctx.box;
    const TextOf& text = ctx.text;
    Ui& ui = ctx.ui;
    Image* bg = ui.Panel(type == PanelType::Local ? "LocalPanel" : "RemotePanel", parent, box(key), kPanel);
    bg->raycastTarget = false;
    auto* group = bg->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    ui.Label("Name", bg->transform(), box(key + ".Name"), text(key + ".Name"), kLabel, side, FontStyle::Bold);
    Slider* bar = HealthBar(ui, "Bar", bg->transform(), box(key + ".Bar"), side, SliderDirection::LeftToRight);
    Text* number = ui.Label("Number", bg->transform(), box(key + ".Number"), "100", kLabel, kText, FontStyle::Bold);

    auto* panel = bg->gameObject()->AddComponent<PlayerPanelUI>();
    panel->panelType = type;
    panel->healthbar = bar;
    panel->healthText = number;
    panel->canvasGroup = group;
    return panel;
}

}  // namespace

void ScreenBuilder::BuildSidePanels() {
    // Their own layer, always active: they follow the match by their own state rule,
    // and the bot's panel must hear every bot deployment.
    auto* layer = ui.Stretch("SidePanels", root);
    SidePanel(*this, layer->transform(), "inmatch.LocalPanel", PanelType::Local, Color::Hex("#5EC8FF"));
    PlayerPanelUI* bot = SidePanel(*this, layer->transform(), "inmatch.RemotePanel", PanelType::Remote, Color::Hex("#FFB066"));
    // The bot's first slot takes the bot's next size after each of its deployments.
    if (GameObject* row = ui.scene.Find("TroopQueueUI_Bot"))
        if (Transform* first = row->transform()->Find("TroopQueueItem_0"))
            bot->currentTroopQueueItem = first->gameObject()->GetComponent<TroopQueueItem>();
}

}  // namespace tp::screens
