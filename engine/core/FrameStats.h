#pragma once
// Frame-time figures of a run: the median, the 99th percentile, the worst frame and how many
// frames took longer than a 60 Hz frame (16.7 ms). Samples go into 10 µs bins up to 100 ms
// (longer ones are kept as they are), so recording is constant time and the figures can be
// read at any moment, also every few frames for an overlay.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct FrameFigures {
    double p50 = 0, p99 = 0, max = 0;  // milliseconds
    std::uint64_t over16ms = 0;
    std::uint64_t frames = 0;
};

class FrameStats {
public:
    static constexpr double kSixtyHzFrameMs = 16.7;

    void add(double milliseconds);
    // Nearest-rank percentiles, to the bin width (0.01 ms) below 100 ms.
    FrameFigures figures() const;
    std::uint64_t count() const { return count_; }
    // Keeps every sample as well, in order, for a frame log.
    void keepSamples() { keep_ = true; }
    const std::vector<double>& samples() const { return samples_; }

private:
    static constexpr double kBinMs = 0.01;
    static constexpr int kBins = 10000;
    double percentile(double fraction) const;
    std::array<std::uint32_t, kBins> bins_{};
    std::vector<double> long_;  // samples of 100 ms and more
    std::uint64_t count_ = 0, over16_ = 0;
    double max_ = 0;
    bool keep_ = false;
    std::vector<double> samples_;
};

}  // namespace engine
