/*
 * Runs a purchase from the player's request to the game's acceptance. Purchase() checks the
 * product and opens the dialog, whose answer comes back through confirmPurchase() or
 * cancelPurchase(). A confirmed payment goes into the ledger first, then to the listener, and
 * leaves the ledger once the listener reports Complete. Restore() offers whatever is still in the
 * ledger again. The product held in confirming_ marks a dialog in progress and blocks a second
 * one.
 */
#include "game/platform/services/InappManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/manager/Adapter.h"
#include "game/platform/ConstantData.h"
#include "game/platform/FacebookEventLogger.h"
#include "game/platform/LanguageText.h"
#include "game/platform/services/ServiceConfig.h"
#include "game/platform/services/ServiceNotice.h"
#include "game/platform/services/StoreDialog.h"

namespace canopy {

// The ledger is loaded and the ready flag set before OnInitialized(), so the listener can already
// call Purchase() or Restore() from that callback.
void InappManager::Initialize(const std::vector<std::string>& productIds, std::unique_ptr<StoreListener> listener) {
    InappManager* store = instance();
    store->products_ = productIds;
    store->listener_ = std::move(listener);
    store->ledger_.load();
    store->initialized_ = true;
    if (store->listener_) store->listener_->OnInitialized();
}

bool InappManager::isInitialized() {
    InappManager* s = existing();
    return s && s->initialized_;
}

std::string InappManager::GetPrice(const std::string& productId) {
    const ProductConfig* product = ServiceConfig::get().product(productId);
    return product ? product->price : std::string();
}

void InappManager::Purchase(const std::string& productId) {
    InappManager* store = existing();
    if (!store || !store->initialized_) {
        engine::Log::info("store not ready; purchase of " + productId + " not started");
        return;
    }
    // The product must be in the list given to Initialize() and also in the configuration; the
    // second check is what lets the price be read through the pointer below.
    const bool known = std::find(store->products_.begin(), store->products_.end(), productId) != store->products_.end();
    if (!known || !ServiceConfig::get().product(productId)) {
        if (store->listener_) store->listener_->OnPurchaseFailed(productId, "ProductUnavailable");
        return;
    }
    if (!store->confirming_.empty()) return;  // one purchase at a time
    store->confirming_ = productId;
    // Reset first, because a product that matches no pack id must leave 0, which suppresses the
    // thank-you notice. Pack ids and gold amounts are paired by index.
    store->confirmingGold_ = 0;
    for (std::size_t i = 0; i < ConstantData::INAPP_PIDS.size(); ++i)
        if (productId == ConstantData::INAPP_PIDS[i]) store->confirmingGold_ = Adapter::kPackGold[i];
    StoreDialog::open(store->gameObject(), store->confirmingGold_, ServiceConfig::get().product(productId)->price);
}

// Ids that hold no order number, or one at or above the ledger's maximum, are passed over; the
// result is 0 when nothing remains or there is no listener.
std::uint64_t InappManager::highestTakenOrder() const {
    std::uint64_t highest = 0;
    if (listener_)
        for (const std::string& id : listener_->takenOrders())
            if (auto n = StoreLedger::orderNumber(id); n && *n < StoreLedger::kMaxOrderNumber)
                highest = std::max(highest, *n);
    return highest;
}

void InappManager::confirmPurchase() {
    if (confirming_.empty()) return;
    // Emptied before anything else runs, so a repeated confirm does nothing and the listener can
    // start a new purchase from its failure callback.
    const std::string productId = std::exchange(confirming_, "");
    StorePurchase purchase;
    if (!ledger_.addPayment(productId, highestTakenOrder(), purchase)) {
        // Nothing was taken from the player when the payment could not be recorded.
        if (listener_) listener_->OnPurchaseFailed(productId, "PaymentNotRecorded");
        return;
    }
    // Logged here and not in deliver() or Restore(), so a payment offered again later is not
    // logged as a second purchase.
    if (const ProductConfig* p = ServiceConfig::get().product(productId))
        FacebookEventLogger::LogPurchase(p->amount, p->currency.c_str());
    reachPoint("paid");
    // When delivery is refused the payment stays in the ledger for Restore(), and the player is
    // not thanked yet.
    if (deliver(purchase) && confirmingGold_ > 0)
        ServiceNotice::show(LanguageText::format("store.thanks", {std::to_string(confirmingGold_)}));
}

void InappManager::cancelPurchase() {
    if (confirming_.empty()) return;
    const std::string productId = std::exchange(confirming_, "");
    if (listener_) listener_->OnPurchaseFailed(productId, "UserCancelled");
}

// The ledger entry is cleared after the listener has accepted. A stop between the two leaves the
// order recorded, so the listener must recognise an order id it has already taken.
bool InappManager::deliver(const StorePurchase& purchase) {
    if (!listener_ || listener_->ProcessPurchase(purchase) != StoreListener::Result::Complete) return false;
    reachPoint("taken");
    ledger_.finish({purchase.orderId});
    return true;
}

void InappManager::Restore() {
    InappManager* store = existing();
    if (!store || !store->initialized_ || !store->listener_ || store->ledger_.pending().empty()) return;
    const auto pending = store->ledger_.pending();
    const auto results = store->listener_->ProcessPurchases(pending);
    std::vector<std::string> taken;
    // Results are matched to payments by position. If three are pending and two results come back,
    // the third stays recorded for the next Restore().
    for (std::size_t i = 0; i < pending.size() && i < results.size(); ++i)
        if (results[i] == StoreListener::Result::Complete) taken.push_back(pending[i].orderId);
    if (taken.empty()) return;
    reachPoint("taken");
    store->ledger_.finish(taken);
}

}  // namespace canopy
