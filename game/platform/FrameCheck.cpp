/*
 * Builds a corner label and, on each frame, moves a running average of the frame time towards the
 * latest one and prints it there.
 */
#include "game/platform/FrameCheck.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/services/ServiceUi.h"

namespace canopy {

FrameCheck& FrameCheck::createOverlay() {
    auto& host = engine::SceneManager::persistent().createObject("FrameCheck");
    auto& root = ServiceUi::canvas(host, "FrameCheckCanvas", 1100);
    auto& line = ServiceUi::node(root, "FrameTime", {0, 0}, {320, 36});
    auto& r = *line.getComponent<engine::RectTransform>();
    r.setAnchors({0, 1}, {0, 1});
    r.pivot = {0, 1};
    r.anchoredPosition = {12, -8};
    // The label goes on before FrameCheck is added, because awake() looks for the Text on this
    // same object.
    ServiceUi::label(line, "", 22, {1, 1, 1, 0.9f}).alignment = engine::TextAlign::Left;
    return line.addComponent<FrameCheck>();
}

std::string FrameCheck::format(float seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", seconds * 1000.0, seconds > 0 ? 1.0 / seconds : 0.0);
    return buf;
}

void FrameCheck::awake() { text = gameObject().getComponent<engine::Text>(); }

void FrameCheck::update() {
    if (engine::Time::timeScale() == 0) return;
    // Closes a tenth of the gap per frame. Starting from 0 at a steady 16.7 ms, the line shows 1.7
    // ms, then 3.2 ms, and so approaches the true value.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (text) text->text = format(deltaTime);
}

}  // namespace canopy
