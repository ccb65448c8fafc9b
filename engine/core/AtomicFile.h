#pragma once
// Writes a file so that a crash, a kill or a full disk at any moment leaves either the old
// content or the new one, never a mix: write a temporary file in the same folder, flush and
// sync it, rename it over the target, sync the folder. Reading back goes through BoundedFile.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Returns false (and leaves the target untouched) when any step fails; `error` says why.
    static bool write(const std::filesystem::path& target, std::string_view content, std::string* error = nullptr);
};

}  // namespace engine
