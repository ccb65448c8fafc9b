/*
 * Fills the options panel when it is shown and turns its button numbers into actions, while
 * SidePanel does the sliding and closing. The music and effects switches live in PlayerInfo, and
 * requests to the platform go out as messages on the Adapter. The medium advert is tied to the
 * panel: onShown asks for it and whenHidden takes it away. A language change reloads the texts and
 * goes back to the main menu, with a flag set so that the options open again.
 */
#include "game/ui/main/OptionPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/manager/Adapter.h"
#include "game/manager/GameManager.h"
#include "game/manager/SoundManager.h"
#include "game/platform/ConstantData.h"
#include "game/platform/LanguageText.h"
#include "game/platform/Util.h"
#include "game/platform/services/UmpManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/main/AccessOptions.h"

namespace canopy {

namespace {

void setShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void sendToPlatform(MESSAGE code) {
    if (Adapter* bus = Adapter::getInstance()) bus->send(code);
}

}  // namespace

// Without a MainManager the steps run anyway. With one they run while SIDE is the recorded pop-up,
// so SidePanel::whileShown stops moving the panel and reading taps while something else, such as
// the reward notice, is recorded.
bool OptionPopUp::stepsRun() const {
    MainManager* menu = MainManager::getInstance();
    return !menu || menu->getNowPopUp() == MainManager::MAIN_POP::SIDE;
}

// Shows one button of each pair, the one that matches the stored setting. btnCallback swaps the
// same pairs by hand on a press.
void OptionPopUp::showSwitches() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    setShown(bgmOnButton, profile->getIsBgm());
    setShown(bgmOffButton, !profile->getIsBgm());
    setShown(effectOnButton, profile->getIsEffect());
    setShown(effectOffButton, !profile->getIsEffect());
}

void OptionPopUp::onShown() {
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
    startOpening();
    if (SoundManager* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::MainSidePopup);
    showSwitches();
    if (PlayerInfo* profile = PlayerInfo::getInstance(); profile && uuidText) uuidText->text = profile->getUUID();
    setShown(gdprButton, UmpManager::isEU());
    if (versionCode) versionCode->text = std::string("Ver ") + CANOPY_VERSION;
    if (languageName) {
        // The bare code goes in first and is replaced by the language's name if the table has it,
        // so an unlisted code still shows something.
        const std::string code = Util::GetLangugeTrimCode();
        languageName->text = code;
        for (const auto& l : Util::languages())
            if (code == l.code) languageName->text = l.name;
    }
}

// Keeps the order of Util::languages(), which is the order nextLanguage steps through, and leaves
// out a language with no text under "Tex/".
std::vector<std::string> OptionPopUp::shippedLanguages() {
    std::vector<std::string> out;
    for (const auto& l : Util::languages())
        if (engine::Resources::textExists(std::string("Tex/") + l.code)) out.emplace_back(l.code);
    return out;
}

void OptionPopUp::nextLanguage() {
    const std::vector<std::string> codes = shippedLanguages();
    if (codes.empty()) return;
    const std::string now = Util::GetLangugeTrimCode();
    // A current language that is not in the list leaves this at 0, the first shipped one.
    // Otherwise the step wraps round: with three codes, index 2 gives (2 + 1) % 3 = 0.
    std::size_t next = 0;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == now) next = (i + 1) % codes.size();
    Util::setLanguageOverride(std::nullopt);
    // When the choice is refused, the texts are not reloaded and the menu is not rebuilt.
    if (!Util::setChosenLanguage(codes[next])) return;
    LanguageText::reload();
    // Every text on screen is in the new language once the menu is built again.
    MainManager::reopenOptions = true;
    if (GameManager* gm = GameManager::getInstance()) gm->gotoMain();
}

void OptionPopUp::whenHidden() {
    sendToPlatform(MESSAGE::ADMOB_MIDDLE_HIDE);
    // It opens on its first page next time.
    if (access) access->close();
}

// While a key is being chosen, SidePanel::whileShown must leave the back key alone, or that press
// would close the panel.
bool OptionPopUp::keepsBackKey() const { return access && access->choosingKey() >= 0; }

void OptionPopUp::btnCallback(int _index) {
    Adapter* bus = Adapter::getInstance();
    if (!bus) return;
    // The second page is asked first; a press it takes does not reach the switch below.
    if (access && access->press(_index)) return;
    PlayerInfo* profile = PlayerInfo::getInstance();
    switch (_index) {
        case 0:
            setShown(bgmOffButton, true);
            setShown(bgmOnButton, false);
            if (profile) profile->offBgm();
            break;
        case 1:
            setShown(bgmOnButton, true);
            setShown(bgmOffButton, false);
            if (profile) profile->onBgm();
            break;
        case 2:
            setShown(effectOffButton, true);
            setShown(effectOnButton, false);
            if (profile) profile->offEffect();
            break;
        case 3:
            setShown(effectOnButton, true);
            setShown(effectOffButton, false);
            if (profile) profile->onEffect();
            break;
        case 4:
            bus->send(MESSAGE::FACEBOOK);
            break;
        case 5:
            bus->send(MESSAGE::YOUTUBE);
            break;
        case 6:
            bus->send(MESSAGE::REWARD);
            break;
        case 7:
            bus->send(MESSAGE::REVIEW);
            break;
        case 8:
            bus->send(MESSAGE::HELP);
            break;
        case 9:
            if (MainManager* menu = MainManager::getInstance()) menu->btnCallback(7);
            break;
        case 10: {
            // The player answers the consent question again; the medium advert comes back after.
            bus->send(MESSAGE::ADMOB_MIDDLE_HIDE);
            // The old answer is deleted and saved before the question opens.
            engine::SettingsStore::deleteKey(UmpManager::kAnswerKey);
            engine::SettingsStore::save();
            // The callback ignores its argument, so the advert is asked for again whatever the
            // outcome. It fetches the Adapter anew instead of keeping the pointer from this call.
            UmpManager::ShowPrivacyOptions([](bool) {
                if (Adapter* again = Adapter::getInstance()) again->send(MESSAGE::ADMOB_MIDDLE_SHOW_LEFT);
            });
            break;
        }
        case 11:
            nextLanguage();
            break;
        default:
            break;
    }
}

}  // namespace canopy
