/*
 * Draws non-negative whole numbers on rows of picture slots and reads them back from the pictures
 * shown. The row layouts turn the number into decimal text that fits the row, then give each
 * character a slot, a sprite and, on spaced rows, an x position. They are static and take the
 * digit set as an argument, so drawing needs no instance. The sets live in the component that
 * getInstance finds, and loadDigitPictures fills them.
 */
#include "game/manager/ImageNumberData.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/GameManager.h"

namespace canopy {

using engine::Image;

namespace {

// Null slots are skipped, and the switch is touched only when its state really changes.
void setShown(Image* slot, bool on) {
    if (slot && slot->gameObject().activeSelf() != on) slot->gameObject().setActive(on);
}

void setX(Image* slot, float x) {
    if (!slot) return;
    if (auto* r = slot->getComponent<engine::RectTransform>()) r->anchoredPosition.x = x;
}

float xOf(const Image* slot) {
    auto* r = slot ? slot->getComponent<engine::RectTransform>() : nullptr;
    return r ? r->anchoredPosition.x : 0;
}

// Negative numbers become "0", so the text has at least one digit; twoSlotField relies on that
// when it takes text[0].
std::string digits(long long n) { return std::to_string(std::max(0LL, n)); }

// Fills the last slots with `text` (groups of three separated by spaces when grouped), right
// to left, placing them from the last slot's x by the grouping's pitch and gap.
void fillFromRight(ImageNumberData::Slots slots, const std::string& text, const ImageNumberData::Set& set,
                   std::optional<ImageNumberData::Grouping> grouping) {
    if (slots.empty()) return;
    // The last slot's present x is the anchor. The last digit is put back at that same x, so
    // repeated drawing does not shift the row.
    float x = xOf(slots.back().get());
    std::size_t slot = slots.size();
    // With pitch 20, gap 10 and the last slot at x 100, "1 234" puts 4 at 100, 3 at 80, 2 at 60
    // and 1 at 30. The space uses up a slot of its own, which is hidden.
    for (std::size_t k = text.size(); k-- > 0 && slot > 0;) {
        Image* img = slots[--slot].get();
        if (!img) continue;
        char c = text[k];
        if (grouping) setX(img, x);
        if (c == ' ') {
            setShown(img, false);
            x -= grouping ? grouping->gap : 0;
            continue;
        }
        setShown(img, true);
        img->sprite = ImageNumberData::pictureOf(c, set);
        x -= grouping ? grouping->pitch : 0;
    }
}

// Grouping is dropped when its spaces do not fit: 12345 on five slots stays "12345", since "12
// 345" needs six. On four slots it becomes "9999".
std::string rowText(long long n, std::optional<ImageNumberData::Grouping> grouping, std::size_t slots) {
    std::string text = digits(n);
    if (grouping) {
        std::string grouped = GameManager::cut3CountString(text);
        if (grouped.size() <= slots) return grouped;
    }
    // A number wider than its row shows the largest number the row holds.
    if (text.size() > slots) text.assign(slots, '9');
    return text;
}

}  // namespace

// The cached pointer is used only while its component is alive; otherwise the scene is searched
// again, and the result may be null.
ImageNumberData* ImageNumberData::getInstance() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = engine::SceneManager::findObjectOfType<ImageNumberData>();
    return instance_;
}

void ImageNumberData::awake() { instance_ = this; }

namespace {

// Pushing in digit order makes the index equal the digit, and the plus sign lands at index 10,
// which is kPlus.
ImageNumberData::Set digitSet(const std::string& style, bool plus = false) {
    ImageNumberData::Set set;
    for (int d = 0; d < 10; ++d)
        set.push_back(engine::SpriteLibrary::get("Sprites/UI/Numbers/" + style + "_" + std::to_string(d)));
    if (plus) set.push_back(engine::SpriteLibrary::get("Sprites/UI/Numbers/" + style + "_plus"));
    return set;
}

}  // namespace

void ImageNumberData::loadDigitPictures() {
    stageScoreNumbers = digitSet("score");
    stageBananaMissionNumbers = digitSet("banana");
    stageNumbers = digitSet("stage");
    stageSkillNumbers = digitSet("skill", true);
    mainStageNumbers = digitSet("main");
    shopItemNumbers = digitSet("shop");
}

// A component that has already been replaced by a later awake must not clear the newer one's
// entry.
void ImageNumberData::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::Sprite ImageNumberData::pictureOf(char c, const Set& set) {
    // A character below '0' wraps to a huge index here, but the next line rejects it before the
    // index is used.
    std::size_t i = c == '+' ? static_cast<std::size_t>(kPlus) : static_cast<std::size_t>(c - '0');
    if ((c < '0' || c > '9') && c != '+') return {};
    // The size check also covers '+' on sets that have only ten entries.
    return i < set.size() ? set[i] : engine::Sprite{};
}

void ImageNumberData::rightAligned(Slots slots, long long n, const Set& set, std::optional<Grouping> grouping) {
    // Hiding everything first removes the leading digit when a number gets shorter, as from 100 to
    // 99.
    for (const auto& s : slots) setShown(s.get(), false);
    fillFromRight(slots, rowText(n, grouping, slots.size()), set, grouping);
}

// Leading slots keep their state, so this suits numbers that do not get shorter: drawing 99 over
// 100 leaves the 1 in front.
void ImageNumberData::rightAlignedGrowing(Slots slots, long long n, const Set& set, std::optional<Grouping> grouping) {
    fillFromRight(slots, rowText(n, grouping, slots.size()), set, grouping);
}

void ImageNumberData::leftAligned(Slots slots, long long n, const Set& set, int hideLimit) {
    std::string text = rowText(n, std::nullopt, slots.size());
    // The limit bounds the hiding, not the drawing. With five slots, a limit of 3 and the number
    // 7, slot 0 shows 7, slots 1 and 2 are hidden, and slots 3 and 4 stay as they were.
    std::size_t limit = hideLimit < 0 ? slots.size() : std::min(slots.size(), static_cast<std::size_t>(hideLimit));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Image* img = slots[i].get();
        if (i < text.size()) {
            setShown(img, true);
            if (img) img->sprite = pictureOf(text[i], set);
        } else if (i < limit) {
            setShown(img, false);
        }
    }
}

void ImageNumberData::centredByOffset(Slots slots, const std::string& text, const Set& set,
                                      std::span<const Placement> placements) {
    std::vector<bool> used(slots.size(), false);
    for (std::size_t k = 0; k < placements.size() && k < text.size(); ++k) {
        // A negative slot number turns into a huge one, so the single range check below catches
        // both ends.
        auto i = static_cast<std::size_t>(placements[k].slot);
        if (i >= slots.size() || !slots[i]) continue;
        used[i] = true;
        setShown(slots[i].get(), true);
        setX(slots[i].get(), placements[k].x);
        slots[i]->sprite = pictureOf(text[k], set);
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!used[i]) setShown(slots[i].get(), false);
}

void ImageNumberData::centred(Slots slots, long long n, const Set& set, Grouping grouping) {
    std::string text = rowText(n, grouping, slots.size());
    float width = 0;
    for (char c : text) width += c == ' ' ? grouping.gap : grouping.pitch;
    std::vector<Placement> at;
    std::string digitsOnly;
    // With pitch 20 and gap 10, "1 234" is 90 wide, so x starts at -45 and the digits are centred
    // at -35, -5, 15 and 35.
    float x = -width / 2;
    for (char c : text) {
        if (c == ' ') {
            x += grouping.gap;
            continue;
        }
        // A space only moves x and takes no slot, so the digits fill the slots from the first
        // without holes.
        at.push_back({static_cast<int>(at.size()), x + grouping.pitch / 2});
        digitsOnly += c;
        x += grouping.pitch;
    }
    centredByOffset(slots, digitsOnly, set, at);
}

void ImageNumberData::twoSlotField(const engine::Ref<Image>& first, const engine::Ref<Image>& second, long long n,
                                   const Set& set, Pair align) {
    std::string text = digits(n);
    if (text.size() >= 2) {
        setShown(first.get(), true);
        setShown(second.get(), true);
        if (first) first->sprite = pictureOf(text[0], set);
        if (second) second->sprite = pictureOf(text[1], set);
        return;
    }
    const engine::Ref<Image>& shown = align == Pair::RightAligned ? second : first;
    const engine::Ref<Image>& hidden = align == Pair::RightAligned ? first : second;
    setShown(hidden.get(), false);
    setShown(shown.get(), true);
    if (shown) shown->sprite = pictureOf(text[0], set);
}

void ImageNumberData::singleSlot(Image* slot, int n, const Set& set) {
    // Out of range, the slot keeps its former picture; its visibility is never changed here.
    if (!slot || n < 0 || static_cast<std::size_t>(n) >= set.size()) return;
    slot->sprite = set[static_cast<std::size_t>(n)];
}

std::optional<long long> ImageNumberData::read(Slots slots, const Set& set) {
    std::vector<const Image*> shown;
    for (const auto& s : slots)
        if (s && s->gameObject().activeSelf()) shown.push_back(s.get());
    // Position decides the reading order because a placement can put any slot anywhere; slots at
    // equal x keep their row order.
    std::stable_sort(shown.begin(), shown.end(), [](const Image* a, const Image* b) { return xOf(a) < xOf(b); });
    std::string text;
    for (const Image* img : shown)
        for (std::size_t d = 0; d < 10 && d < set.size(); ++d)
            if (img->sprite && img->sprite == set[d]) {
                text += static_cast<char>('0' + d);
                break;
            }
    if (text.empty()) return std::nullopt;
    // Eighteen digits always fit a long long, so the conversion cannot overflow.
    return std::stoll(text.substr(0, 18));
}

}  // namespace canopy
