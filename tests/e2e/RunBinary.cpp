/*
 * Builds one shell command from an argument list, runs it through std::system and returns the exit
 * code with both output streams. The public functions differ only in the launcher and input they
 * pass to run. As std::system gives back just a status, the streams travel through temporary
 * files, which are read once the command has ended and then removed.
 */
#include "RunBinary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace canopy::testing {

namespace {
std::string quote(const std::string& s) {
    std::string q = "'";
    // A single-quoted shell word cannot contain a single quote, so each one closes the word, adds
    // an escaped quote and opens it again: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
RunResult run(const std::vector<std::string>& args, const std::string& launcher, const std::string* input) {
    static int counter = 0;
    // The process id separates test processes running side by side, the counter successive runs
    // within one.
    auto base = std::filesystem::temp_directory_path() /
                ("canopy-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // The launcher stays unquoted so that the shell splits it into words and honours assignments
    // such as LD_DEBUG=files.
    std::string cmd = launcher.empty() ? quote(CANOPY_BINARY) : launcher + " " + quote(CANOPY_BINARY);
    for (const auto& a : args) cmd.append(" ").append(quote(a));
    std::string in = "/dev/null";
    if (input) {
        in = base.string() + ".in";
        // The unnamed stream closes at the end of this statement, so the input is on disk before
        // the command starts.
        std::ofstream(in, std::ios::binary) << *input;
    }
    cmd += " >" + quote(base.string() + ".out") + " 2>" + quote(base.string() + ".err") + " <" + quote(in);
    int status = std::system(cmd.c_str());
    RunResult r;
    // Real exit codes are 0 to 255, so -1 can only mean that there was no normal exit.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(base.string() + ".out");
    r.err = slurp(base.string() + ".err");
    std::filesystem::remove(base.string() + ".out");
    std::filesystem::remove(base.string() + ".err");
    if (input) std::filesystem::remove(in);
    return r;
}

}  // namespace

RunResult runGame(const std::vector<std::string>& args) { return run(args, "", nullptr); }

RunResult runGame(const std::vector<std::string>& args, const std::string& launcher) {
    return run(args, launcher, nullptr);
}

RunResult runGameWithInput(const std::vector<std::string>& args, const std::string& input) {
    return run(args, "", &input);
}

}  // namespace canopy::testing
