/*
 * Turns the argument list into a checked Options value or a one-line error, and holds the text
 * printed for --help. One pass over the arguments matches each flag by its exact spelling and
 * takes the next argument where the flag needs a value. Small readers in the unnamed namespace
 * convert numbers and check dates, and the pass adds the range each option allows. The first bad
 * argument ends the pass; Application::run then prints the error and returns status 2. Paths and
 * names are stored as given, without opening anything.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "game/platform/Util.h"

#ifdef __EMSCRIPTEN__
#include "web/FloatChars.h"
#endif

namespace canopy {

namespace {
// Reads a decimal number and succeeds only when the entire string was used. std::from_chars skips
// no leading spaces and takes no plus sign, so " 5" and "+5" fail, as do an empty string and a
// number too large for int. A leading minus is accepted, so callers check the lower bound
// themselves.
bool toInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses trailing characters: for "12x" from_chars reports success with 12 and
    // stops at the x. By then out has been written, so a caller must not rely on it after a false
    // return.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Follows the same whole-string rule over the full unsigned range. For an unsigned type from_chars
// does not accept a minus sign, so "-1" fails instead of wrapping round to a huge number.
bool toULL(const std::string& s, unsigned long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// A real calendar date written YYYY-MM-DD.
bool isDate(const std::string& s) {
    // The fixed substr offsets below rely on ten characters with dashes in these two places.
    // "2024-2-3" is refused here because it has only eight.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    int y = 0, m = 0, d = 0;
    if (!toInt(s.substr(0, 4), y) || !toInt(s.substr(5, 2), m) || !toInt(s.substr(8, 2), d)) return false;
    // toInt accepts a minus sign, so a year part of "-001" arrives as -1 and is refused here, as
    // is year 0. The month must lie within 1 to 12 before it is used as an index into kDays.
    if (y < 1 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years; 1900 is not, since it divides by 100 but not by 400.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // February gains its extra day here: 2024-02-29 passes against 28 + 1, while 2023-02-29 fails
    // against 28.
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}
// Accepts finite numbers only. from_chars reads "nan" and "inf" as valid doubles, and a NaN would
// slip through the range checks in parse, because comparisons such as w.angle < -90 are false for
// it. The browser build reads through web::readDouble and keeps the same finite check.
bool toDouble(const std::string& s, double& out) {
#ifdef __EMSCRIPTEN__
    return web::readDouble(s, out) && std::isfinite(out);
#else
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
#endif
}
}  // namespace

// The text is written by hand, not built from the flags parse knows, so a new flag or a changed
// range or default has to be edited in both places.
std::string CommandLine::helpText() {
    // In a raw string the quotes and braces of the JSON examples stand unescaped, and line breaks
    // and indentation are printed as typed. A closing parenthesis directly followed by a double
    // quote would end the literal early.
    return R"(Canopy Sling - pull the band, throw the monkeys, collect every banana.

usage: canopysling [options]

Play:
  --stage N             start stage N (1-550) directly
  --mode M              game mode: normal, hard, wind or strong (default: the mode
                        played last)
  --stage-file PATH     play the stage file PATH as stage N (N defaults to 1)
  --scene NAME          start in scene NAME (for example Sandbox or MapToolScene)
  --map-tool            open the map tool (same as --scene MapToolScene) on a new stage
                        numbered after the shipped ones; with --stage N it edits stage N
                        (1-99999) on an empty layout
  --stage-buttons       show the developers' previous/next stage arrows beside the
                        stage number (StageSceneChangeBtns 0 previous, 1 next)
  --fullscreen          start in full screen (F11 or Alt+Enter toggles)
  --size WxH            window size in pixels (default 1280x720); headless runs take it
                        as the size of the view, so screen fitting can be checked
                        without a window
  --lang CODE           show the game in language CODE: en ko ja zhs zht de fr es it pt
                        id vi tr th ru hi (default: the choice in the options, else the
                        device language)

Files:
  --assets DIR          use DIR in place of the assets folder next to the sources
  --data-dir DIR        keep the profile, settings and service data in DIR
  --tool-out DIR        the map tool saves to DIR/Resources/Data/mapNNNN.json (and loads
                        from there first) instead of under the data folder; give the
                        repository's assets folder to update a shipped stage

Automatic play and tests:
  --headless            no window and no sound; fixed 1/60 s frames, as fast as possible
  --frames N            stop after N frames
  --script FILE         play the JSON steps in FILE through the pointer and keys:
                          {"wait": S}           S seconds of game time
                          {"waitReal": S}       S seconds of real time (also while a pop-up
                                                holds game time at 0)
                          {"throw": [dx, dy]}   pull the loaded monkey from the band's rest
                                                point by (dx, dy) world units and let go
                          {"pull": [dx, dy]}    the same pull, held until a release step
                          {"release": true}     let go of the held pull (throws it)
                          {"wheel": N}          turn the mouse wheel N notches at the window
                                                centre (positive zooms in)
                          {"tap": [x, y]}       tap a world point (in flight: the skill)
                          {"tapScreen": [px, py]}  tap a window pixel (origin bottom-left)
                          {"key": "back"}       the back key ("pause", "skip": the pause and
                                                skip keys, whichever keys they are;
                                                "fullscreen": the full-screen key, F11)
                          {"type": "TEXT"}      type TEXT into the selected text field
                          {"press": "Name"}     click the centre of the named interface object
                          {"button": [OWNER, N]}  press the shown button bound to callback N
                                                of OWNER (ResultPopUP, GoonPopUp, PausePopUp,
                                                ClearPopUp, ExitPopUp, RetryPopUp,
                                                ItemFailPopUp, ReviewPopUp, TutorialPopUp,
                                                StageUIManager, StageSceneChangeBtns,
                                                SaveButton 0 (the map tool's test play
                                                saves the stage); in the main menu
                                                MainManager, ShopPopUp, OptionPopUp,
                                                GameCenterPopUp, RewardPopUp,
                                                EveryDayPopUp; the start-up and service
                                                screens AgreeScene 0 agree 1 refuse,
                                                ConsentForm 0 accept 1 decline, AdvertCard
                                                0 close, StoreDialog 0 buy 1 cancel,
                                                CouponDialog 0 redeem 1 close,
                                                GamesServiceScreen 0 close 1 sign out
                                                2/3 pages, MoreGamesScene 0 close); waits
                                                up to 10 s of real time for it, a button
                                                that never shows stops the script with
                                                status 2
                          {"item": I}           press item button I (0 earthquake, 1 snow
                                                storm, 2 target acquisition)
                          {"stageButton": N}    scroll the main menu's map to stage N and
                                                tap its button
                          {"skip": true}        press the skip button
                          {"pause": true}       press the pause button
                          {"tool": "load" | "save" | "reset" | "totals" | "play" | "stop"}
                                                the map tool's command of that name
                          {"until": COND, "timeout": S}
                        any step may add "if": COND; it is skipped when COND does not hold
                        as it comes up
                        Recorded play (what replays hold; frames count from the stage
                        scene's first frame, 0):
                          {"frame": F}          wait for frame F; any step may add
                                                "frame": F to act on that frame, and steps
                                                of the same frame all act in it
                          {"down" | "move" | "up": [px, py]}  the primary pointer at a
                                                window pixel
                          {"secondaryDown" | "secondaryUp": [px, py]}  the secondary button
                          {"fingerDown" | "fingerMove" | "fingerUp": [finger, px, py]}
                                                a finger (0-9)
                          {"wheel": N, "at": [px, py]}  the wheel with the pointer there
                          {"focus": false | true}  the window loses or regains its focus
                          "hold": F             on a button, item, skip or pause step:
                                                pressed at once where the button is and
                                                let go F frames later
  --replay FILE         watch a replay: a replay file (Replays/<mode>/NNNN.json in the
                        data folder keeps each stage's best clear), a file holding a
                        shared replay code, or the code itself (CSR1.…). It plays its
                        own stage, mode, seed and wind, headless in the view size it was
                        played in, and ends at the result without writing anything to
                        the profile; --report tells how it ended ("replay"). A replay that
                        is no replay, is damaged or was played on another layout of its
                        stage is refused with status 2
  --until COND          run until COND: result, rest, state:NAME, popup:NAME, scene:NAME
                        (the scene is active and has started), seconds:S
  --timeout S           give up after S seconds of game time (default 120)
  --report              print a JSON summary of the run on stdout
  --stats               print frame-time figures (p50, p99, max in ms, frames over
                        16.7 ms) on stderr at exit and add them to the report as
                        "frameStats"; F3 shows them in the window at any time
  --frame-log FILE      write each frame's work time in ms to FILE, one line a frame,
                        so a benchmark can take the figures of a part of the run
  --seed N              seed the random numbers (replays repeat exactly); without it
                        every launch draws its own (the report tells the seed)
  --wind ANGLE,POWER    in wind mode, blow at ANGLE degrees (-90 to 90; negative blows
                        downward, for example -45,100) with strength POWER (0 to 100)
                        instead of a drawn wind
  --trials              play many trials in one process: read requests, one JSON
                        object a line, from stdin and answer each with one line on
                        stdout; each request's prefix of steps is played once and the
                        process forks there for each candidate continuation (see
                        tools/solver/README.md); not in the browser build
  --workers N           trials played at once in the trial mode (default 1)
  --today YYYY-MM-DD    take this as today's date (the main menu's daily gift)

Pictures:
  --screenshot FILE     run the window, write a PNG of the frame and exit
  --after SECONDS       when to take the screenshot (default 2); a run that ends
                        sooner keeps its last frame

  --help                this text

Exit status: 0 the run ended normally, 2 bad input (arguments, stage file, script),
1 an internal error.
)";
}

// A failure discards the partly filled options, so the branches may read straight into o before
// checking a range. On success error is left untouched. Flags can come in any order, and a
// repeated one replaces its earlier value.
std::optional<Options> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Fetches the value of the flag at i and moves i onto it, so the loop does not take the value
    // for a flag. With "--stage 12", i goes from "--stage" to "12", and the loop's own increment
    // then steps past it. A flag that ends the list sets error and yields null.
    auto need = [&](std::size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        // The value is taken whatever it looks like, which is how "--wind -45,100" can pass one
        // that begins with a dash. The pointer refers into args, so it stays valid throughout the
        // loop.
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the flag after need has moved i to the value.
        const std::string& a = args[i];
        const std::string* v = nullptr;
        // Names are compared whole, so "--stage=5" ends in the unknown-argument branch. --help
        // only sets a flag: parsing goes on, and a bad argument after it still makes the call
        // fail.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--report")
            o.report = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--map-tool")
            o.scene = "MapToolScene";
        else if (a == "--stage-buttons")
            o.stageButtons = true;
        else if (a == "--trials")
            o.trials = true;
        else if (a == "--workers") {
            // The assignment inside the condition is intended. Null means need has already set
            // error, so the branch just returns; the other options that take a value begin the
            // same way.
            if (!(v = need(i, a))) return std::nullopt;
            // The return below uses the comma operator: it first assigns error, then yields
            // std::nullopt as the result. The later range checks use the same form.
            if (!toInt(*v, o.workers) || o.workers < 1 || o.workers > 256)
                return error = "--workers needs a whole number from 1 to 256", std::nullopt;
        } else if (a == "--frames") {
            if (!(v = need(i, a))) return std::nullopt;
            // Zero is accepted. Negative numbers are refused, so the -1 that means no limit can
            // come only from the default.
            if (!toInt(*v, o.frames) || o.frames < 0) return error = "--frames needs a whole number >= 0", std::nullopt;
        } else if (a == "--stage") {
            if (!(v = need(i, a))) return std::nullopt;
            // o.stage is an optional, while toInt needs a plain int to write to, hence the local.
            int n = 0;
            // The upper bound is wider than the 550 stages the help gives for play, because the
            // map tool edits numbers up to 99999. The same range applies whether or not the map
            // tool was asked for.
            if (!toInt(*v, n) || n < 1 || n > 99999) return error = "--stage needs a stage number from 1", std::nullopt;
            o.stage = n;
        } else if (a == "--mode") {
            if (!(v = need(i, a))) return std::nullopt;
            // The match is case-sensitive, and an empty value is refused, so the empty mode that
            // stands for the profile's saved one comes only from leaving the flag out.
            if (*v != "normal" && *v != "hard" && *v != "wind" && *v != "strong")
                return error = "--mode must be normal, hard, wind or strong, not \"" + *v + "\"", std::nullopt;
            o.mode = *v;
        } else if (a == "--stage-file") {
            if (!(v = need(i, a))) return std::nullopt;
            // An empty path counts as no stage file in the check after the loop.
            o.stageFile = *v;
        } else if (a == "--frame-log") {
            if (!(v = need(i, a))) return std::nullopt;
            o.frameLog = *v;
        } else if (a == "--data-dir") {
            if (!(v = need(i, a))) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--tool-out") {
            if (!(v = need(i, a))) return std::nullopt;
            o.toolOut = *v;
        } else if (a == "--assets") {
            if (!(v = need(i, a))) return std::nullopt;
            // An empty value acts like leaving the flag out: Application::play then falls back to
            // defaultAssets().
            o.assetsDir = *v;
        } else if (a == "--scene") {
            if (!(v = need(i, a))) return std::nullopt;
            // --map-tool writes this same field, so whichever of the two flags comes later decides
            // the scene.
            o.scene = *v;
        } else if (a == "--script") {
            if (!(v = need(i, a))) return std::nullopt;
            o.script = *v;
        } else if (a == "--replay") {
            if (!(v = need(i, a))) return std::nullopt;
            // An empty one would quietly start the game as if none were asked for.
            if (v->empty()) return error = "--replay needs a replay file or a replay code", std::nullopt;
            // Whether this is a file path or the code itself is not decided here; the text is
            // passed on unchanged.
            o.replay = *v;
        } else if (a == "--until") {
            if (!(v = need(i, a))) return std::nullopt;
            o.until = *v;
        } else if (a == "--timeout") {
            if (!(v = need(i, a))) return std::nullopt;
            // Fractions such as 0.5 are fine, but zero is refused.
            if (!toDouble(*v, o.timeout) || o.timeout <= 0) return error = "--timeout needs seconds > 0", std::nullopt;
        } else if (a == "--today") {
            if (!(v = need(i, a))) return std::nullopt;
            // The date is checked but kept as text, so its fixed YYYY-MM-DD form reaches the code
            // that uses it.
            if (!isDate(*v)) return error = "--today needs a date YYYY-MM-DD, not \"" + *v + "\"", std::nullopt;
            o.today = *v;
        } else if (a == "--seed") {
            if (!(v = need(i, a))) return std::nullopt;
            unsigned long long s = 0;
            if (!toULL(*v, s)) return error = "--seed needs a whole number", std::nullopt;
            // Filling the optional is what marks a seed as given. Application::play draws a fresh
            // one only when it is empty, so "--seed 0" is a real, repeatable seed.
            o.seed = s;
        } else if (a == "--wind") {
            if (!(v = need(i, a))) return std::nullopt;
            auto comma = v->find(',');
            Options::Wind w{};
            // The test for a missing comma must come first: npos + 1 wraps to 0, and the power
            // would then be read from the whole string.
            if (comma == std::string::npos || !toDouble(v->substr(0, comma), w.angle) ||
                !toDouble(v->substr(comma + 1), w.power))
                return error = "--wind needs ANGLE,POWER, for example -45,100, not \"" + *v + "\"", std::nullopt;
            // Both ends of each range are allowed, so -90, 90, 0 and 100 pass.
            if (w.angle < -90 || w.angle > 90 || w.power < 0 || w.power > 100)
                return error = "--wind needs an angle from -90 to 90 and a power from 0 to 100, not \"" + *v + "\"",
                       std::nullopt;
            o.wind = w;
        } else if (a == "--screenshot") {
            if (!(v = need(i, a))) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--after") {
            if (!(v = need(i, a))) return std::nullopt;
            // Unlike --timeout, zero is allowed here.
            if (!toDouble(*v, o.screenshotAfter) || o.screenshotAfter < 0)
                return error = "--after needs seconds >= 0", std::nullopt;
        } else if (a == "--lang") {
            if (!(v = need(i, a))) return std::nullopt;
            bool known = false;
            // The accepted codes come from Util::languages(), but the list in the error message
            // below is typed by hand, as is the one in the help text, so a new language means
            // editing those too.
            for (const auto& l : Util::languages()) known = known || *v == l.code;
            if (!known)
                return error =
                           "--lang needs one of en ko ja zhs zht de fr es it pt id vi tr th ru hi, not \"" + *v + "\"",
                       std::nullopt;
            o.language = *v;
        } else if (a == "--size") {
            if (!(v = need(i, a))) return std::nullopt;
            auto x = v->find('x');
            // "1280x720" splits at index 4 into "1280" and "720". The separator is a lowercase x,
            // and both parts must be whole numbers, so "1280x720x2" fails on "720x2".
            if (x == std::string::npos || !toInt(v->substr(0, x), o.width) || !toInt(v->substr(x + 1), o.height))
                return error = "--size needs WIDTHxHEIGHT, for example 1280x720", std::nullopt;
            // This also catches zero and negative sizes, which toInt lets through.
            if (o.width < 64 || o.height < 64)
                return error = "--size needs at least 64 pixels each way, not " + *v, std::nullopt;
        } else {
            // Bare words without a dash end up here too, since the command line has no positional
            // arguments.
            error = "unknown argument \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // This waits until the loop is done so that --stage may stand before or after --stage-file. An
    // explicit stage number is kept; only a missing one becomes 1.
    if (!o.stageFile.empty() && !o.stage) o.stage = 1;
    return o;
}

}  // namespace canopy
