/*
 * Builds one shell command from the quoted binary and arguments, waits for it to end, and returns
 * its exit code with both output streams, captured through temporary files.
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
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // one and reopens it: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

RunResult runGame(const std::vector<std::string>& args) { return runGame(args, ""); }

RunResult runGame(const std::vector<std::string>& args, const std::string& launcher) {
    static int counter = 0;
    // The process id separates parallel test processes, the counter successive runs within one.
    auto base = std::filesystem::temp_directory_path() /
                ("canopy-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // The launcher stays unquoted so that the shell splits it into words.
    std::string cmd = launcher.empty() ? quote(CANOPY_BINARY) : launcher + " " + quote(CANOPY_BINARY);
    for (const auto& a : args) cmd += " " + quote(a);
    cmd += " >" + quote(base.string() + ".out") + " 2>" + quote(base.string() + ".err") + " </dev/null";
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(base.string() + ".out");
    r.err = slurp(base.string() + ".err");
    std::filesystem::remove(base.string() + ".out");
    std::filesystem::remove(base.string() + ".err");
    return r;
}

}  // namespace canopy::testing
