/*
 * Finds word boundaries in Thai text by calling libthai, which is opened at run time, so the
 * program also starts without it. The function table and the breaker are each created on first use
 * and then shared by every call to between.
 */
#include "engine/ui/ThaiWordBreaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include "engine/core/LoadedLibrary.h"

namespace engine {

namespace {

#define THAI_FUNCTIONS(X) X(th_brk_new) X(th_brk_wc_find_breaks)

struct ThaiFunctions {
    THAI_FUNCTIONS(CANOPY_FUNCTION_POINTER)
};

const ThaiFunctions* functions() {
    static const ThaiFunctions* table =
        LoadedLibrary::open<ThaiFunctions>("libthai.so.0", [](ThaiFunctions& t, void* handle) {
            THAI_FUNCTIONS(CANOPY_LOAD_FUNCTION)
            return std::string();
        });
    return table;
}

// One breaker with the default dictionary for the life of the process (the dictionary is
// what costs; it is read once).
ThBrk* breaker() {
    // A failure is kept as well: the null stays for the life of the process, so the library is not
    // tried again and the error is logged once.
    static ThBrk* brk = [] {
        const ThaiFunctions* f = functions();
        ThBrk* b = f ? f->th_brk_new(nullptr) : nullptr;
        if (f && !b) Log::error("libthai could not open its word dictionary");
        return b;
    }();
    return brk;
}

}  // namespace

std::optional<std::vector<std::size_t>> ThaiWordBreaks::between(const std::u32string& text) {
    ThBrk* brk = breaker();
    if (!brk) return std::nullopt;
    const std::wstring wide(text.begin(), text.end());
    std::vector<int> found(text.size() + 1);
    const int n = functions()->th_brk_wc_find_breaks(brk, wide.c_str(), found.data(), found.size());
    std::vector<std::size_t> out;
    // Breaks at 0 or at the end are dropped, because the caller uses the offsets as indexes into
    // the text: for six code points, 3 and 6 give only 3.
    for (int i = 0; i < n; ++i)
        if (found[static_cast<std::size_t>(i)] > 0 &&
            static_cast<std::size_t>(found[static_cast<std::size_t>(i)]) < text.size())
            out.push_back(static_cast<std::size_t>(found[static_cast<std::size_t>(i)]));
    return out;
}

}  // namespace engine
