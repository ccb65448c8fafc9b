/*
 * Checks the text going into and coming out of AutoPlayer without starting a solver: the verdict
 * read from its output, the lines shown for an answer and the argument list of its command. The
 * calls are static and take plain values, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "game/maptool/AutoPlayer.h"

namespace canopy {
namespace {

TEST(AutoPlayer, ReadsTheSolversVerdict) {
    // Empty output and a Python traceback count as Failed, not NotCleared, so a solver that broke
    // down is not taken for a stage that has no solution.
    struct Case {
        const char* out;
        AutoPlayer::State state;
    } cases[] = {
        {"map0012: solved with 2/3 monkeys, slips cleared [4, 3] of 4 per throw, 900 runs, 40 s  [[-1.2, 0.3]]\n",
         AutoPlayer::State::Cleared},
        {"map0012: no robust solution (1200 runs)\n", AutoPlayer::State::NotCleared},
        {"", AutoPlayer::State::Failed},
        {"Traceback (most recent call last):\n  File \"solve.py\"\n", AutoPlayer::State::Failed},
    };
    for (const Case& c : cases) {
        std::string line;
        EXPECT_EQ(AutoPlayer::verdict(c.out, line), c.state) << c.out;
        if (c.state != AutoPlayer::State::Failed) {
            EXPECT_TRUE(line.starts_with("map0012: ")) << line;
        }
    }
}

// The answer shown in the panel: the summary, a line per throw, and what follows; a message
// that is not a verdict with throws stays whole.
TEST(AutoPlayer, TheAnswerHasALinePerThrowAndKeepsNumbersWhole) {
    using Lines = std::vector<std::string>;
    // Commas and brackets in the summary, as in "[4, 3] of 4", do not split it; the throws start
    // at "[[". A third value of None gives no tap text, while 0.62 becomes "tap after 0.62 s".
    // Text behind the closing "]]" gets a line of its own.
    EXPECT_EQ(
        AutoPlayer::answerLines("solved with 2/3 monkeys, slips cleared [4, 3] of 4 per throw, 900 runs, 40 s  "
                                "[[-1.234, 0.25, None], [0.5, -0.3, 0.62]]  without the taps: fails"),
        (Lines{"solved with 2/3 monkeys, slips cleared [4, 3] of 4 per throw, 900 runs, 40 s",
               "throw 1: pull -1.234, 0.25", "throw 2: pull 0.5, -0.3, tap after 0.62 s", "without the taps: fails"}));
    EXPECT_EQ(AutoPlayer::answerLines("solved with 1/2 monkeys, 3 runs, 1 s  [[-1.2, 0.3]]"),
              (Lines{"solved with 1/2 monkeys, 3 runs, 1 s", "throw 1: pull -1.2, 0.3"}));
    // The first two have no list of throws, the third holds something that is not a number and the
    // fourth never closes its list.
    for (const char* whole : {"no robust solution (1200 runs)", "starting", "odd  [[1, x]]", "cut  [[1.5, 2"})
        EXPECT_EQ(AutoPlayer::answerLines(whole), Lines{whole});
}

// The stage file and the game travel as single arguments, never through a shell: a path
// with spaces or shell signs stays one argument.
TEST(AutoPlayer, PassesEveryArgumentWhole) {
    // The last three values are the stage, the minutes and the workers; 2.5 minutes is written
    // with two decimals, as "2.50".
    auto argv = AutoPlayer::commandLine("/repo/tools/solver/solve.py", "/opt/game dir/canopysling",
                                        "/data/x; rm -rf ~/stage.json", 90001, 2.5, 3);
    std::vector<std::string> want = {"python3",
                                     "/repo/tools/solver/solve.py",
                                     "--stages",
                                     "90001",
                                     "--stage-file",
                                     "/data/x; rm -rf ~/stage.json",
                                     "--binary",
                                     "/opt/game dir/canopysling",
                                     "--dry",
                                     "--need",
                                     "0",
                                     "--minutes",
                                     "2.50",
                                     "--workers",
                                     "3"};
    EXPECT_EQ(argv, want);
}

}  // namespace
}  // namespace canopy
