/*
 * Checks how numbers are laid out on a row of image slots, one picture per digit. A row is built
 * with known spacing, a layout call assigns pictures, visibility and sometimes positions, and
 * `shows` turns the result into a short string to compare. Calls within a test reuse the same
 * slots on purpose, because what a layout leaves untouched from the call before is part of its
 * behaviour. Slots live in the active scene, which is reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/ImageNumberData.h"

namespace canopy::testing {
namespace {

using engine::Image;
using engine::Ref;

// Digit sets whose pictures are told apart by texture id alone.
ImageNumberData::Set digitSet(engine::TextureId first, int count = 11) {
    // Entry d stands for digit d, and entry 10, the last of the default eleven, for the plus sign.
    // Texture ids count up from `first`, so no two entries are equal.
    ImageNumberData::Set set;
    for (int d = 0; d < count; ++d) {
        engine::Sprite s;
        s.name = std::string("d").append(std::to_string(d));
        s.texture = first + static_cast<engine::TextureId>(d);
        set.push_back(s);
    }
    return set;
}

class ImageNumberDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SceneManager::reset(); }
    void TearDown() override { engine::SceneManager::reset(); }
    std::vector<Ref<Image>> row(int n, float pitch = 20) {
        std::vector<Ref<Image>> slots;
        engine::Scene& s = engine::SceneManager::active();
        GameObject& parent = s.createObject("Row");
        engine::RectTransform::ensure(parent);
        for (int i = 0; i < n; ++i) {
            GameObject& o = s.createObject("Slot" + std::to_string(i), &parent.transform());
            // Slots sit at multiples of the pitch: with 20 they are at 0, 20, 40 and so on.
            engine::RectTransform::ensure(o).anchoredPosition.x = pitch * static_cast<float>(i);
            slots.emplace_back(&o.addComponent<Image>());
        }
        return slots;
    }
    // What the row shows, left to right by slot: a digit, '+', '-' for hidden.
    std::string shows(const std::vector<Ref<Image>>& slots) const {
        std::string out;
        for (const auto& s : slots) {
            // Visibility is tested before the picture, since a hidden slot may still hold a digit
            // from an earlier layout.
            if (!s->gameObject().activeSelf()) {
                out += '-';
                continue;
            }
            char c = '?';
            // Finds the slot's picture by comparing it with the whole set; one that matches no
            // entry stays '?'.
            for (std::size_t d = 0; d < set.size(); ++d)
                if (s->sprite == set[d]) c = d == 10 ? '+' : static_cast<char>('0' + d);
            out += c;
        }
        return out;
    }
    using GameObject = engine::GameObject;
    ImageNumberData::Set set = digitSet(1);
};

TEST_F(ImageNumberDataTest, AlignedLayouts) {
    auto slots = row(5);
    ImageNumberData::rightAligned(slots, 342, set);
    EXPECT_EQ(shows(slots), "--342");
    ImageNumberData::rightAligned(slots, 7, set);
    EXPECT_EQ(shows(slots), "----7");
    // The growing layout never hides: a shorter number leaves the old digits in front.
    ImageNumberData::rightAligned(slots, 342, set);
    // The 7 replaces only the last digit, so 342 turns into 347. The two front slots stay hidden
    // from the call before.
    ImageNumberData::rightAlignedGrowing(slots, 7, set);
    EXPECT_EQ(shows(slots), "--347");
    ImageNumberData::rightAlignedGrowing(slots, 1234, set);
    EXPECT_EQ(shows(slots), "-1234");
    // Left-aligned hides only up to its limit (the continue price hides slots up to the fourth).
    ImageNumberData::rightAligned(slots, 99999, set);
    // The row is filled with nines first, to show what is left alone. 100 takes slots 0 to 2, the
    // limit of 4 hides slot 3, and slot 4 keeps its 9. Without a limit, as in the next call, slot
    // 4 is hidden too.
    ImageNumberData::leftAligned(slots, 100, set, 4);
    EXPECT_EQ(shows(slots), "100-9");
    ImageNumberData::leftAligned(slots, 1000, set);
    EXPECT_EQ(shows(slots), "1000-");
    // A number wider than its row shows the largest number it holds, never its tail alone.
    ImageNumberData::rightAligned(slots, 1234567, set);
    EXPECT_EQ(shows(slots), "99999");
}

TEST_F(ImageNumberDataTest, GroupingPlacesGroupsFromTheRightWithoutALeadingGap) {
    auto slots = row(9, 20);
    // The first value is the step between digits, the second the extra space between groups.
    // Counting back from the last slot at 160 gives 134 and 108, then 108 - 26 - 12 = 70, 44 and
    // 18. One slot is also left hidden between groups, so the 1 of 1000 sits in slot 4, not slot
    // 5.
    const ImageNumberData::Grouping g{26, 12};
    struct Case {
        long long n;
        const char* shows;
        std::vector<float> xs;  // of the shown slots, left to right
    } cases[] = {
        {999, "------999", {108, 134, 160}},
        {1000, "----1-000", {70, 108, 134, 160}},
        {123456, "--123-456", {18, 44, 70, 108, 134, 160}},
        {7, "--------7", {160}},
    };
    // The cases share one row, so each layout must work out its positions afresh and not build on
    // those the previous case moved.
    for (const Case& c : cases) {
        ImageNumberData::rightAligned(slots, c.n, set, g);
        EXPECT_EQ(shows(slots), c.shows) << c.n;
        std::vector<float> xs;
        for (const auto& s : slots)
            if (s->gameObject().activeSelf())
                xs.push_back(s->getComponent<engine::RectTransform>()->anchoredPosition.x);
        EXPECT_EQ(xs, c.xs) << c.n;
        // Hidden slots, including the one between groups, add nothing to the number read.
        EXPECT_EQ(ImageNumberData::read(slots, set), c.n) << "read back from the pictures";
    }
}

TEST_F(ImageNumberDataTest, CentredAndTwoSlotLayouts) {
    auto slots = row(3);
    using P = ImageNumberData::Placement;
    // Each entry pairs a slot index with its x position. Slot 2 has no entry, so it ends up
    // hidden.
    const P two[] = {{0, -17}, {1, 17}};
    ImageNumberData::centredByOffset(slots, "42", set, two);
    EXPECT_EQ(shows(slots), "42-");
    EXPECT_FLOAT_EQ(slots[0]->getComponent<engine::RectTransform>()->anchoredPosition.x, -17);
    EXPECT_FLOAT_EQ(slots[1]->getComponent<engine::RectTransform>()->anchoredPosition.x, 17);
    const P plus[] = {{0, -17}, {1, 0}, {2, 17}};
    ImageNumberData::centredByOffset(slots, "99+", set, plus);
    EXPECT_EQ(shows(slots), "99+");
    EXPECT_EQ(ImageNumberData::read(slots, set), 99) << "the plus sign reads as nothing";

    auto pair = row(2);
    ImageNumberData::twoSlotField(pair[0], pair[1], 3, set);
    EXPECT_EQ(shows(pair), "-3");
    ImageNumberData::twoSlotField(pair[0], pair[1], 12, set);
    EXPECT_EQ(shows(pair), "12");
    // The default puts a single digit in the second slot and hides the first; this option does the
    // reverse.
    ImageNumberData::twoSlotField(pair[0], pair[1], 5, set, ImageNumberData::Pair::LeftAligned);
    EXPECT_EQ(shows(pair), "5-");
    ImageNumberData::twoSlotField(pair[0], pair[1], 345, set);
    EXPECT_EQ(shows(pair), "34") << "only the first two digits";

    ImageNumberData::singleSlot(pair[0].get(), 4, set);
    // The set has entries 0 to 10, so 11 has no picture and the first slot keeps its 4. The second
    // 4 is left over from 345 above.
    ImageNumberData::singleSlot(pair[0].get(), 11, set);  // outside the set: unchanged
    EXPECT_EQ(shows(pair), "44");
}

}  // namespace
}  // namespace canopy::testing
