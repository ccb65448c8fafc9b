#pragma once
// A stage scene built from a stage file given as text, run headless frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"

namespace canopy::testing {

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `records` (a JSON array text) as stage `number`'s file and loads the stage scene.
    void loadStage(const std::string& records, int number = 11);
    void frames(int n);
    // Runs frames until `done` holds or `maxFrames` pass; returns whether it held.
    template <class F>
    bool runUntil(F done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Synthesised pointer events at a world point.
    void pointerDown(engine::Vec2 world);
    void pointerMove(engine::Vec2 world);
    void pointerUp(engine::Vec2 world);
    // Pulls the loaded monkey by `pull` from the rest point and lets go.
    void throwBy(engine::Vec2 pull);

public:  // the stage text helpers serve plain tests too
    static std::string rec(const std::string& tag, int type, float x, float y, float dir = 0,
                           const char* name = nullptr, const char* joint = nullptr, int freeze = 0);
    // A floor, a launcher and `monkeys` plain monkeys, as a stage file prefix (no brackets).
    static std::string basics(int monkeys = 1);
    // The stage file text of `parts` (records or lists of them; empty ones left out): "[a,b,...]".
    static std::string stageText(std::initializer_list<std::string> parts);
    // Adds `record` (or a list of them) to the comma-separated `list`.
    static void append(std::string& list, const std::string& record);

    std::filesystem::path dir_;
};

}  // namespace canopy::testing
