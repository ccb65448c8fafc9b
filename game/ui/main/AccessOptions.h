#pragma once
// The options panel's second page: the interface size (100, 125, 150 %), reduced motion,
// colour-blind-safe markers, the keys of back, pause, skip and full screen, and a field that
// takes a friend's pasted replay code to watch it. Each choice takes effect at once and is kept
// (PlayerOptions).
//
// Its buttons are the options panel's: 12 opens the page, 13 goes back to the first one,
// 20-22 the interface size, 23/24 reduced motion off/on, 25/26 the markers off/on, 27-30 choose
// the key of back, pause, skip, full screen (the next key pressed), 31 watch the pasted replay.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace canopy {

class AccessOptions : public engine::Component {
public:
    static constexpr int kOpen = 12, kBack = 13, kScale = 20, kMotionOff = 23, kMotionOn = 24, kMarkersOff = 25,
                         kMarkersOn = 26, kKey = 27, kWatch = 31;

    engine::Ref<engine::GameObject> page;
    std::array<engine::Ref<engine::Image>, 3> scaleMarks{};  // the chosen size is marked
    engine::Ref<engine::GameObject> motionOn, motionOff, markersOn, markersOff;
    std::array<engine::Ref<engine::Text>, 4> keyNames{};
    engine::Ref<engine::InputField> replayField;
    engine::Ref<engine::Text> message;

    // Handles the page's buttons; false for a number that is not the page's.
    bool press(int number);
    // Shows what is chosen now.
    void refresh();
    bool isOpen() const;
    void close();
    // Which action waits for its key; -1 for none.
    int choosingKey() const { return choosing_; }

    void update() override;

private:
    void watchPasted();
    int choosing_ = -1;
};

}  // namespace canopy
