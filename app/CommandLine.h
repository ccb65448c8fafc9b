#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

namespace canopy {

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;  // headless: stop after this many frames (-1: no limit)
    std::string scene;
    std::string assetsDir;
    std::string dataDir;
    std::string toolOut;  // the map tool writes its stage files here instead of the data folder
    std::optional<int> stage;
    std::string mode;  // "" plays in the mode the profile saved
    std::string stageFile;
    std::string script;
    std::string replay;  // --replay: a replay file, a file holding a replay code, or the code
    std::string until;
    std::string today;     // --today: the date the daily gift compares with, YYYY-MM-DD
    double timeout = 120;  // seconds of game time
    bool report = false;
    bool stats = false;         // frame-time figures on stderr at exit and in the report
    std::string frameLog;       // --frame-log: each frame's work time, one line a frame
    bool stageButtons = false;  // the developers' previous/next stage buttons in the stage HUD
    std::optional<unsigned long long> seed;
    // --wind ANGLE,POWER: in the wind mode, this wind instead of a drawn one (degrees, a
    // negative angle blowing downward).
    struct Wind {
        double angle, power;
    };
    std::optional<Wind> wind;
    std::string screenshot;
    double screenshotAfter = 2;
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string language;  // --lang: a language-file code, "" for the device's
    bool trials = false;   // --trials: answer trial requests read from stdin
    int workers = 1;       // --workers: trials played at once
};

class CommandLine {
public:
    // Parses argv; on bad input returns nothing and sets `error` to one line.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    static std::string helpText();
};

}  // namespace canopy
