/*
 * Shows one line of text at a time on a panel that is built once and then only switched on and
 * off. awake() builds the panel hidden, show() fills it and starts the fade() sequence, and fade()
 * hides it again at its end. The panel's active state therefore tells shown() whether a line is
 * up.
 */
#include "game/platform/services/ServiceNotice.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace canopy {

namespace {
constexpr double kFadeSeconds = 0.4;
constexpr engine::Color kBack{0.12f, 0.09f, 0.05f, 0.85f};
}  // namespace

void ServiceNotice::awake() {
    auto& canvas = gameObject().addComponent<engine::Canvas>();
    canvas.sortingOrder = 1000;  // above every scene's interface and the service screens
    gameObject().addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
    engine::RectTransform::ensure(gameObject());

    auto& panel = gameObject().scene().createObject("NoticePanel", &transform());
    auto& r = engine::RectTransform::ensure(panel);
    r.setAnchors({0.5f, 0}, {0.5f, 0});
    r.anchoredPosition = {0, 70};
    r.sizeDelta = {900, 56};
    auto& back = panel.addComponent<engine::Image>();
    back.color = kBack;
    back.raycastTarget = false;
    back_ = &back;

    auto& line = gameObject().scene().createObject("NoticeText", &panel.transform());
    auto& lr = engine::RectTransform::ensure(line);
    lr.setAnchors({0, 0}, {1, 1});
    // With the anchors at the parent's corners the size is relative: -32 makes the text 32 units
    // narrower than the panel, 868 of 900.
    lr.sizeDelta = {-32, 0};
    auto& text = line.addComponent<engine::Text>();
    text.fontSize = 26;
    text.raycastTarget = false;
    text_ = &text;
    panel_ = &panel;
    panel.setActive(false);
}

void ServiceNotice::show(const std::string& line) {
    ServiceNotice* n = instance();
    if (!n->text_ || !n->panel_) return;
    n->text_->text = line;
    n->panel_->setActive(true);
    // The fade of an earlier line must stop first, or it would hide the new line too soon.
    n->stopAllSequences();
    n->startSequence(n->fade());
}

// Uses existing(), so asking does not create the notice.
std::string ServiceNotice::shown() {
    ServiceNotice* n = existing();
    return n && n->panel_ && n->panel_->activeSelf() && n->text_ ? n->text_->text : "";
}

engine::Sequence ServiceNotice::fade() {
    // An interrupted fade may have left both colours half transparent.
    back_->color = kBack;
    text_->color.a = 1;
    co_await engine::waitRealtime(kShownSeconds);
    const double start = engine::Time::realtime();
    while (engine::Time::realtime() - start < kFadeSeconds) {
        const float k = 1.0f - static_cast<float>((engine::Time::realtime() - start) / kFadeSeconds);
        // Scaled from the panel's own alpha: 0.1 s into the fade k is 0.75, so the panel is at
        // 0.64 and the text at 0.75.
        back_->color.a = kBack.a * std::max(0.0f, k);
        text_->color.a = std::max(0.0f, k);
        co_await engine::nextFrame();
    }
    panel_->setActive(false);
}

}  // namespace canopy
