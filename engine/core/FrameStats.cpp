#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::add(double ms) {
    if (!(ms >= 0)) ms = 0;  // also NaN
    count_++;
    if (keep_) samples_.push_back(ms);
    max_ = std::max(max_, ms);
    if (ms > kSixtyHzFrameMs) over16_++;
    auto bin = static_cast<long>(ms / kBinMs);
    if (bin < kBins)
        bins_[static_cast<std::size_t>(bin)]++;
    else
        long_.insert(std::upper_bound(long_.begin(), long_.end(), ms), ms);
}

double FrameStats::percentile(double fraction) const {
    if (count_ == 0) return 0;
    // The smallest sample with at least `fraction` of all samples at or below it.
    auto rank = static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count_)));
    rank = std::clamp<std::uint64_t>(rank, 1, count_);
    std::uint64_t seen = 0;
    for (int b = 0; b < kBins; ++b) {
        seen += bins_[static_cast<std::size_t>(b)];
        // A bin stands for its upper edge, but never above the worst frame seen.
        if (seen >= rank) return std::min((b + 1) * kBinMs, max_);
    }
    return long_[static_cast<std::size_t>(rank - seen - 1)];
}

FrameFigures FrameStats::figures() const { return {percentile(0.5), percentile(0.99), max_, over16_, count_}; }

}  // namespace engine
