/*
 * Reads the old order journal into memory and removes it from disk. load() fetches the file within
 * its size limit and hands the text to read(), which checks the structure and picks out the usable
 * entries. The caller stores the orders elsewhere and then calls retire().
 */
#include "game/platform/CreditJournal.h"

#include <limits>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/DataPaths.h"
#include "engine/core/FolderHandle.h"
#include "engine/core/KeptAside.h"
#include "engine/core/Log.h"
#include "game/profile/GrantList.h"

namespace canopy {

namespace fs = std::filesystem;

fs::path CreditJournal::file() { return engine::DataPaths::dataDir() / "Store" / "credited.json"; }

// Strict on the frame, lenient on the content: without a "credited" array there is no result,
// while a bad id or a malformed "crediting" note is merely dropped.
std::optional<CreditJournal::Contents> CreditJournal::read(std::string_view text, const std::string& source) {
    std::string problem;
    auto j = engine::BoundedJson::parse(text, 4, problem);
    if (!j || !j->is_object()) return std::nullopt;
    auto list = j->find("credited");
    if (list == j->end() || !list->is_array()) return std::nullopt;
    Contents c;
    for (const auto& o : *list) {
        if (!o.is_string() || !GrantList::isValidId(o.get<std::string>())) continue;
        // Checked before adding, so exactly kMaxOrders valid ids fit and the next valid one ends
        // the loop; "crediting" is still read afterwards.
        if (c.credited.size() == kMaxOrders) {
            engine::Log::error(source + ": more than " + std::to_string(kMaxOrders) + " orders; the rest are left out");
            break;
        }
        c.credited.push_back(o.get<std::string>());
    }
    if (auto it = j->find("crediting"); it != j->end() && it->is_object()) {
        auto order = it->find("order");
        auto gold = it->find("goldBefore");
        // The range is tested on 64 bits before narrowing to int, so 3000000000 is rejected
        // instead of wrapping.
        if (order != it->end() && order->is_string() && GrantList::isValidId(order->get<std::string>()) &&
            gold != it->end() && gold->is_number_integer() && gold->get<std::int64_t>() >= 0 &&
            gold->get<std::int64_t>() <= std::numeric_limits<int>::max())
            c.crediting = Crediting{order->get<std::string>(), gold->get<int>()};
    }
    return c;
}

std::optional<CreditJournal::Contents> CreditJournal::load() {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and goes on to
    // the read below.
    if (!fs::exists(fs::symlink_status(file(), ec))) return std::nullopt;
    std::string problem;
    auto text = engine::BoundedFile::read(file(), kMaxBytes, problem);
    if (text) {
        if (auto c = read(*text, file().string())) return c;
        problem = file().string() + ": not a credit journal";
    }
    std::string why;
    auto aside = engine::KeptAside::move(file(), why);
    engine::Log::error(problem + (aside ? "; kept as " + aside->filename().string() : "; " + why));
    return std::nullopt;
}

// Call only after the orders are saved, since the journal may be their last copy; InappListener
// waits for a successful commit.
void CreditJournal::retire() {
    std::string error;
    if (auto folder = engine::FolderHandle::open(file().parent_path(), false, error))
        folder->removeFile(file().filename().string());
}

}  // namespace canopy
