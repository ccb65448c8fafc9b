#pragma once
// Info and error lines on stderr. Error lines are also kept so a run can report them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void info(std::string_view line);
    static void error(std::string_view line);
    static const std::vector<std::string>& errors() { return errors_; }
    static void clearErrors() { errors_.clear(); }
    // Info lines are dropped while quiet (tests, headless runs that print a report).
    static void setQuiet(bool quiet) { quiet_ = quiet; }
    // Error lines are still kept but not printed (fuzzing, which feeds millions of bad files).
    static void setEchoErrors(bool echo) { echoErrors_ = echo; }

private:
    static std::vector<std::string> errors_;
    static bool quiet_;
    static bool echoErrors_;
};

}  // namespace engine
