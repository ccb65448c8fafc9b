/*
 * Decides whether the player has to be asked for consent, and keeps the answer in the settings
 * store. ShowPrivacyOptions() either calls back at once or opens ConsentForm and holds the
 * callback in waiting_ until answer() has saved the choice.
 */
#include "game/platform/services/UmpManager.h"

#include "engine/core/SettingsStore.h"
#include "game/platform/services/AdmobManager.h"
#include "game/platform/services/ConsentForm.h"

namespace canopy {

namespace {
std::string keptAnswer() {
    const std::string a = engine::SettingsStore::getString(UmpManager::kAnswerKey);
    // Any other stored value counts as no answer, so the form is due again.
    return a == "1" || a == "0" ? a : "";
}

engine::Sequence answerLater(std::function<void(const std::string&)> onString, std::string value) {
    // The callback runs a frame later, never inside GetTcfString(); the parameters are held by
    // value because the sequence outlives that call.
    co_await engine::nextFrame();
    onString(value);
}
}  // namespace

bool UmpManager::isEU() { return engine::SettingsStore::getInt(kRegionKey, 0) == 1; }

bool UmpManager::needsForm() { return isEU() && keptAnswer().empty(); }

void UmpManager::ShowPrivacyOptions(std::function<void(bool)> onDone) {
    if (AdmobManager::advertsOff()) {
        // False means adverts are off; the other paths pass true, even after a refusal.
        if (onDone) onDone(false);
        return;
    }
    if (!isEU() || !keptAnswer().empty()) {
        if (onDone) onDone(true);
        return;
    }
    UmpManager* ump = instance();
    ump->waiting_ = std::move(onDone);
    ConsentForm::open(ump->gameObject());
}

void UmpManager::answer(bool accepted) {
    engine::SettingsStore::setString(kAnswerKey, accepted ? "1" : "0");
    engine::SettingsStore::save();
    // Emptied before the call, so a second answer finds no callback to repeat.
    auto done = std::exchange(waiting_, nullptr);
    if (done) done(true);
}

void UmpManager::GetTcfString(std::function<void(const std::string&)> onString) {
    if (!onString) return;
    UmpManager* ump = instance();
    ump->startSequence(answerLater(std::move(onString), keptAnswer()));
}

}  // namespace canopy
