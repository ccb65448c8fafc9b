#pragma once
// The hinges of a stage as two models meet them: the stage file (a block names the objects
// its hinges hold on to, the first at its right end, the second at its left end) and the map
// tool's chains (a start object and links in order; a link's first chain hinges its right end
// to the one before it, a later chain its left end). Objects are numbered by their record.
#include <string>
#include <variant>
#include <vector>

#include "game/stage/ObjectData.h"

namespace canopy {

struct HingeLink {
    int partner = -1;  // record index of the object held on to
    int side = 1;      // +1: the block's right end, -1: its left end
    bool operator==(const HingeLink&) const = default;
};
using HingeLinks = std::vector<std::vector<HingeLink>>;  // per record, its hinges in order

class HingeModel {
public:
    enum class Piece { Other, Ground, Block };
    struct Chain {
        int start = -1;
        std::vector<int> links;
        bool operator==(const Chain&) const = default;
    };

    // The names the map tool's set-up gives: "H" + p for chain p's start object, "H" + p + "_"
    // + k for its link k (counted from 1), and the prefix all of chain p's link names share.
    static std::string chainName(std::size_t p);
    static std::string linkName(std::size_t p, std::size_t k);
    static std::string linkPrefix(std::size_t p);

    static Piece pieceOf(const ObjectData& record);
    // The names the objects of the records carry once built: a ground anchor its joint name, a
    // named block its name; empty for the rest.
    static std::vector<std::string> builtNames(const std::vector<ObjectData>& records);
    // The hinges the map builder makes of the records (names resolve to the first object so
    // named, in record order, as the builder's lookups do).
    static HingeLinks fromRecords(const std::vector<ObjectData>& records, const std::vector<std::string>& names);
    // The hinges the chain set-up makes of chains over `count` objects.
    static HingeLinks fromChains(const std::vector<Chain>& chains, std::size_t count);
    // Chains whose set-up makes exactly `hinges`, or the reason there are none.
    static std::variant<std::vector<Chain>, std::string> chainsFor(const HingeLinks& hinges,
                                                                   const std::vector<ObjectData>& records);
    // Why chains over the records' objects would not be written as they build, or empty:
    // starts must be blocks or ground, links blocks, and each block's hinges must come out as
    // the file writes them (at most two, the first at its right end).
    static std::string chainsProblem(const std::vector<Chain>& chains, const std::vector<ObjectData>& records);
    // One line naming a record for messages: "WoodObject H1_2 at (2.5, -0.8)".
    static std::string describe(const ObjectData& record);
};

}  // namespace canopy
