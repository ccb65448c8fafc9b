#pragma once
// The digit picture sets and the one layout of numbers on rows of picture slots. Every number
// the interface shows is drawn here: the number is written in decimal without sign and each
// character's picture goes into a slot image. Entry d of a set is the picture of digit d;
// stageSkillNumbers has the plus sign as entry 10.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

namespace canopy {

class ImageNumberData : public engine::Component {
public:
    using Set = std::vector<engine::Sprite>;
    using Slots = std::span<const engine::Ref<engine::Image>>;
    static constexpr int kPlus = 10;

    static ImageNumberData* getInstance();

    Set stageScoreNumbers;          // HUD score, wind strength, gold counters, menu star total
    Set stageBananaMissionNumbers;  // banana counter, result coconut count, tutorial pages
    Set stageNumbers;               // HUD stage number, continue price
    Set stageSkillNumbers;          // item counters, entry 10 the plus sign
    Set mainStageNumbers;           // stage-select buttons, coupon reward amount
    Set shopItemNumbers;            // item stock in the shop

    void awake() override;
    void onDestroy() override;

    // Fills every set with the game's digit pictures (Sprites/UI/Numbers/<style>_<digit>).
    void loadDigitPictures();

    // Grouping in threes for a row that draws it: shown slots sit `pitch` apart from the last
    // slot's x leftwards, and a group gap takes `gap` instead of a digit.
    struct Grouping {
        float pitch = 0;
        float gap = 0;
    };

    // Right-aligned: hide every slot, show the last len(n), fill them left to right. With a
    // grouping the digits are grouped by threes from the right.
    static void rightAligned(Slots slots, long long n, const Set& set, std::optional<Grouping> grouping = {});
    // Right-aligned, growing: show the last len(n) slots without hiding the others first.
    static void rightAlignedGrowing(Slots slots, long long n, const Set& set, std::optional<Grouping> grouping = {});
    // Left-aligned: show the first len(n) slots, hide the following ones up to `hideLimit`
    // slots (all when negative), fill in order.
    static void leftAligned(Slots slots, long long n, const Set& set, int hideLimit = -1);
    // Centred by offset: character k goes into slot placements[k].slot at local x
    // placements[k].x; every other slot is hidden. Characters are digits and '+'.
    struct Placement {
        int slot;
        float x;
    };
    static void centredByOffset(Slots slots, const std::string& text, const Set& set,
                                std::span<const Placement> placements);
    // Centred: the characters (grouped by threes with a grouping) sit `pitch` apart around
    // x 0, in the first slots; the rest are hidden. A centred-by-offset layout whose offsets
    // follow from the length.
    static void centred(Slots slots, long long n, const Set& set, Grouping grouping);
    // Two-slot field: two digits fill both slots. One digit goes into the second slot with the
    // first hidden (a count kept right-aligned), or into the first with the second hidden
    // (a total kept left-aligned). Larger numbers show their first two digits.
    enum class Pair { RightAligned, LeftAligned };
    static void twoSlotField(const engine::Ref<engine::Image>& first, const engine::Ref<engine::Image>& second,
                             long long n, const Set& set, Pair align = Pair::RightAligned);
    // Single slot: the picture of digit n (nothing outside the set).
    static void singleSlot(engine::Image* slot, int n, const Set& set);

    // Reads back what the shown slots draw, left to right by position (the plus sign and the
    // pictures of other sets count as nothing); nothing when no shown slot draws a digit. A
    // slot counts as shown by its own switch, so a hidden button still reads its counter.
    static std::optional<long long> read(Slots slots, const Set& set);

    // The picture of character c ('0'..'9', '+'), or an empty sprite.
    static engine::Sprite pictureOf(char c, const Set& set);

private:
    static inline ImageNumberData* instance_ = nullptr;
};

}  // namespace canopy
