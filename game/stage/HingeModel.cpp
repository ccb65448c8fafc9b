/*
 * Translates between hinge lists kept per record and chains of record indices, and reports what
 * cannot be translated. Names are resolved to indices once, in fromRecords; from then on the work
 * is done on record numbers, so hinge lists, chains and records must share one numbering.
 * fromChains replays chains in their given order and defines what a set of chains means. chainsFor
 * accepts its own result only if that replay returns the hinges it was given, and chainsProblem
 * runs the same replay to judge chains before they are written. No state is kept between calls.
 */
#include "game/stage/HingeModel.h"

#include <deque>
#include <unordered_map>

#include "engine/core/Split.h"

namespace canopy {

// Built by appending: GCC 12 takes "literal" + std::string for an overlapping copy
// (-Wrestrict) once inlined.
std::string HingeModel::linkPrefix(std::size_t p) { return chainName(p).append("_"); }

std::string HingeModel::chainName(std::size_t p) { return std::string("H").append(std::to_string(p)); }

std::string HingeModel::linkName(std::size_t p, std::size_t k) { return linkPrefix(p).append(std::to_string(k)); }

// Tags are compared exactly. Whatever is neither ground nor one of the four block tags counts as
// Other, which chainsFor and chainsProblem refuse both as a holder and as a link.
HingeModel::Piece HingeModel::pieceOf(const ObjectData& r) {
    if (r.objectTag == "GroundObject") return Piece::Ground;
    if (r.objectTag == "IceObject" || r.objectTag == "WoodObject" || r.objectTag == "StoneObject" ||
        r.objectTag == "IronObject")
        return Piece::Block;
    return Piece::Other;
}

std::string HingeModel::describe(const ObjectData& r) {
    std::string name;
    // The leading space belongs to the name, so a record without one reads "WoodObject at (...)"
    // with a single space.
    if (pieceOf(r) == Piece::Ground && r.jointName && !r.jointName->empty())
        name = " " + *r.jointName;
    else if (pieceOf(r) == Piece::Block && r.name)
        name = " " + *r.name;
    return r.objectTag + name + " at (" + r.posX + ", " + r.posY + ")";
}

// The result has one entry per record, so an index into it is also the record's number. An empty
// entry means that the object cannot be found by name.
std::vector<std::string> HingeModel::builtNames(const std::vector<ObjectData>& records) {
    std::vector<std::string> names(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ObjectData& r = records[i];
        if (pieceOf(r) == Piece::Ground && r.jointName && !r.jointName->empty())
            names[i] = *r.jointName;
        else if (pieceOf(r) == Piece::Block && r.name)
            names[i] = *r.name;
    }
    return names;
}

HingeLinks HingeModel::fromRecords(const std::vector<ObjectData>& records, const std::vector<std::string>& names) {
    HingeLinks out(records.size());
    std::unordered_map<std::string, int> first;
    // emplace leaves an existing entry alone, so the lowest record number wins when names repeat.
    // Empty names stay out, or unnamed records would become partners of an empty joint name.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty()) first.emplace(names[i], static_cast<int>(i));
    auto lookup = [&](const std::string& n) {
        auto it = first.find(n);
        return it == first.end() ? -1 : it->second;
    };
    // Ground anchors are found by name but start no hinge; named blocks hinge to the objects
    // their joint name lists, the j-th at the end (-1)^j.
    for (const ObjectData& r : records) {
        if (pieceOf(r) == Piece::Ground || !r.name || !r.jointName) continue;
        auto parts = engine::split(*r.jointName, '|');
        for (std::size_t j = 0; j < parts.size(); ++j) {
            // The block is looked up by name as well, so a second record with the same name adds
            // its hinges to the first one's list.
            int block = lookup(*r.name);
            int partner = lookup(parts[j]);
            // A missing partner is skipped while j still advances, so the later ones keep their
            // ends: in "A|gone|C", C is at j = 2 and still gets side 1.
            if (block < 0 || partner < 0) continue;
            out[static_cast<std::size_t>(block)].push_back({partner, j % 2 == 0 ? 1 : -1});
        }
    }
    return out;
}

// Chains are replayed in order, because a link's end depends on whether the object was already in
// a chain. With {0, {1, 2}} and then {3, {2}}, block 1 gets (0, +1), and block 2 gets (1, +1)
// followed by (3, -1).
HingeLinks HingeModel::fromChains(const std::vector<Chain>& chains, std::size_t count) {
    HingeLinks out(count);
    std::vector<bool> registered(count, false);
    auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < count; };
    for (const Chain& c : chains) {
        if (!valid(c.start)) continue;
        // Starting a chain counts as membership, so if this object is a link later on, that hinge
        // takes its left end.
        registered[static_cast<std::size_t>(c.start)] = true;
        for (std::size_t k = 0; k < c.links.size(); ++k) {
            const int link = c.links[k];
            // The links after an invalid index are dropped too, since the next one would have no
            // object to hold on to.
            if (!valid(link)) break;
            const int partner = k == 0 ? c.start : c.links[k - 1];
            auto& hinges = out[static_cast<std::size_t>(link)];
            if (!registered[static_cast<std::size_t>(link)]) {
                registered[static_cast<std::size_t>(link)] = true;
                hinges.push_back({partner, 1});
            } else if (hinges.empty() || hinges.front().partner != partner) {
                hinges.push_back({partner, -1});
            }
        }
    }
    return out;
}

// Works in stages: check each block's hinges, make sure the first hinges contain no circle, turn
// them into chains, append chains for the second hinges, then replay the whole set and compare.
std::variant<std::vector<HingeModel::Chain>, std::string> HingeModel::chainsFor(
    const HingeLinks& hinges, const std::vector<ObjectData>& records) {
    const int n = static_cast<int>(records.size());
    auto at = [&](int i) -> const ObjectData& { return records[static_cast<std::size_t>(i)]; };
    auto problem = [&](int i, const std::string& why) { return describe(at(i)) + ": " + why; };

    // Each block's first hinge (right end) and second hinge (left end).
    std::vector<int> first(static_cast<std::size_t>(n), -1), second(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n && static_cast<std::size_t>(i) < hinges.size(); ++i) {
        const auto& h = hinges[static_cast<std::size_t>(i)];
        if (h.empty()) continue;
        if (pieceOf(at(i)) != Piece::Block) return problem(i, "only blocks can hang in a hinge chain");
        if (h.size() > 2)
            return problem(i, "holds " + std::to_string(h.size()) + " hinges; a block in the chains holds at most two");
        if (h[0].side != 1)
            return problem(i, "its first hinge holds its left end; a chain always hinges a block's right end first");
        if (h.size() == 2 && h[1].side != -1) return problem(i, "both its hinges hold the same end");
        // The range test must come before pieceOf, which reads the record at that index.
        for (const HingeLink& l : h) {
            if (l.partner == i) return problem(i, "is hinged to itself");
            if (l.partner < 0 || l.partner >= n || pieceOf(at(l.partner)) == Piece::Other)
                return problem(i, "holds on to something that cannot start a chain");
        }
        // fromChains drops a second hinge to the first partner, so no chains could reproduce this
        // pair.
        if (h.size() == 2 && h[0].partner == h[1].partner)
            return problem(i, "is hinged twice to " + describe(at(h[0].partner)));
        first[static_cast<std::size_t>(i)] = h[0].partner;
        if (h.size() == 2) second[static_cast<std::size_t>(i)] = h[1].partner;
    }
    auto firstOf = [&](int i) { return first[static_cast<std::size_t>(i)]; };
    auto secondOf = [&](int i) { return second[static_cast<std::size_t>(i)]; };

    // A block's first hinge is made when it first joins a chain, after the object it holds on
    // to: the first hinges must form trees.
    for (int i = 0; i < n; ++i) {
        int x = i;
        for (int steps = 0; x >= 0; ++steps) {
            // A path without a circle visits at most n objects, so taking more steps than that
            // proves one. The block reported may merely lead into the circle.
            if (steps > n) return problem(i, "its right-end hinges run in a circle");
            x = firstOf(x);
        }
    }

    std::vector<Chain> chains;
    std::vector<std::vector<int>> hanging(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (firstOf(i) >= 0) hanging[static_cast<std::size_t>(firstOf(i))].push_back(i);
    // One chain per path down a tree; a branch starts a new chain at the branching object
    // once the chain that names it has been made.
    std::deque<std::pair<int, int>> pending;
    // Objects without a first hinge are the roots, and each block hanging on one opens a chain. If
    // 1 hangs on 0, and 2 and 3 hang on 1, the result is {0, {1, 2}} and then {1, {3}}.
    for (int root = 0; root < n; ++root)
        if (firstOf(root) < 0)
            for (int c : hanging[static_cast<std::size_t>(root)]) pending.emplace_back(root, c);
    while (!pending.empty()) {
        auto [start, link] = pending.front();
        pending.pop_front();
        Chain chain{start, {link}};
        for (int cur = link;;) {
            const auto& below = hanging[static_cast<std::size_t>(cur)];
            if (below.empty()) break;
            // The chain goes on with the first block below; its siblings wait at the back of the
            // queue, so the chain in which cur is a link is stored before theirs.
            for (std::size_t k = 1; k < below.size(); ++k) pending.emplace_back(cur, below[k]);
            cur = below.front();
            chain.links.push_back(cur);
        }
        chains.push_back(std::move(chain));
    }

    // Second hinges come from later chains, where every block is already a member.
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    for (int b = 0; b < n; ++b) {
        if (secondOf(b) < 0 || done[static_cast<std::size_t>(b)]) continue;
        int top = b;
        std::vector<bool> seen(static_cast<std::size_t>(n), false);
        seen[static_cast<std::size_t>(b)] = true;
        // Climbs the second hinges to the highest block not yet placed, so that one chain covers
        // the whole run. The seen flags end the climb when these hinges form a circle.
        for (int up = secondOf(top);
             up >= 0 && secondOf(up) >= 0 && !done[static_cast<std::size_t>(up)] && !seen[static_cast<std::size_t>(up)];
             up = secondOf(top)) {
            top = up;
            seen[static_cast<std::size_t>(up)] = true;
        }
        Chain chain{secondOf(top), {top}};
        done[static_cast<std::size_t>(top)] = true;
        for (int cur = top;;) {
            int next = -1;
            // Takes the lowest numbered block whose left end holds on to cur. Others holding on to
            // cur stay undone and get their own chain from the outer loop.
            for (int i = 0; i < n && next < 0; ++i)
                if (secondOf(i) == cur && !done[static_cast<std::size_t>(i)]) next = i;
            if (next < 0) break;
            done[static_cast<std::size_t>(next)] = true;
            chain.links.push_back(next);
            cur = next;
        }
        chains.push_back(std::move(chain));
    }

    // Padding or cutting the list to n entries gives both sides the same length. The comparison
    // covers partner, side and order.
    HingeLinks want = hinges;
    want.resize(static_cast<std::size_t>(n));
    if (fromChains(chains, static_cast<std::size_t>(n)) != want) return std::string("the hinges form no set of chains");
    return chains;
}

std::string HingeModel::chainsProblem(const std::vector<Chain>& chains, const std::vector<ObjectData>& records) {
    const int n = static_cast<int>(records.size());
    auto valid = [&](int i) { return i >= 0 && i < n; };
    for (std::size_t c = 0; c < chains.size(); ++c) {
        const Chain& chain = chains[c];
        // Invalid starts and links are passed over just as fromChains does, so only hinges that
        // would be made are judged.
        if (!valid(chain.start)) continue;
        if (pieceOf(records[static_cast<std::size_t>(chain.start)]) == Piece::Other)
            return describe(records[static_cast<std::size_t>(chain.start)]) +
                   ": only a block or ground can hold a chain";
        for (int link : chain.links) {
            if (!valid(link)) break;
            if (pieceOf(records[static_cast<std::size_t>(link)]) != Piece::Block)
                return describe(records[static_cast<std::size_t>(link)]) + ": only blocks can be links of a chain";
        }
    }
    HingeLinks hinges = fromChains(chains, records.size());
    for (int i = 0; i < n; ++i) {
        const auto& h = hinges[static_cast<std::size_t>(i)];
        if (h.size() > 2)
            return describe(records[static_cast<std::size_t>(i)]) + ": hangs in " + std::to_string(h.size()) +
                   " chains; a stage file holds at most two hinges per block";
        // With {1, {2}} before {0, {1}}, block 1 is registered as a start and then gets (0, -1) as
        // its only hinge. In the opposite order it gets (0, +1).
        if (!h.empty() && h.front().side != 1)
            return describe(records[static_cast<std::size_t>(i)]) +
                   ": starts a chain before it is a link, so its only hinge would be rebuilt at its other end "
                   "(list it as a link first)";
    }
    return {};
}

}  // namespace canopy
