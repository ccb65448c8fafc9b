#pragma once
// Fills GameData with the tuning values of Data/tuning.json and the template tables (block,
// ground, monkey, target, bonus, pad and background prefabs) built from them. Every member is
// read through TuningValue: checked for presence, type and range, named in the message when
// it is wrong. There is no built-in tuning: a file that cannot be read leaves the tables empty
// and the game does not start.
#include <string>
#include <string_view>

namespace canopy {
class GameData;
namespace content {
// The tuning file under the current Resources folder, as messages name it.
std::string tuningFile();
// Reads the tuning file into `data`. False with `problem` ("<file>: <member> <what is wrong>;
// the game cannot start without its tuning") when it is missing, unreadable or refused.
bool loadGameData(GameData& data, std::string& problem);
// The same, logging the problem.
bool loadGameData(GameData& data);
// Applies tuning text; `source` names it in the problem. The template tables are empty after
// a refusal.
bool applyTuningText(GameData& data, std::string_view text, const std::string& source, std::string& problem);
}  // namespace content
}  // namespace canopy
