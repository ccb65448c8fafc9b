/*
 * Makes a uniquely named folder for the running test and removes it when its TempFolder goes.
 */
#include "tests/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace canopy::testing {

std::filesystem::path makeTestFolder(const std::string& prefix) {
    std::string name = prefix;
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name.append(test->name()).append("-");
    // Parameterised tests are named "Case/3".
    std::replace(name.begin(), name.end(), '/', '_');
    std::string pattern = (std::filesystem::temp_directory_path() / name).string();
    pattern.append("XXXXXX");
    // mkdtemp replaces the six X characters in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a folder like " << pattern << ": " << std::strerror(errno);
        // The test is already marked as failed; the empty path makes the destructor remove
        // nothing.
        return {};
    }
    return pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing in a destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace canopy::testing
