/*
 * Locates the profile and its backup on disk and does the writing, the reading and the moving
 * aside of unreadable files. A save writes the new text first, then copies the old profile to the
 * backup, and replaces the profile last. Reads share the codec's size limit, and failures come
 * back as text for the caller to use.
 */
#include "game/profile/ProfileFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/KeptAside.h"
#include "engine/core/Log.h"
#include "game/profile/ProfileCodec.h"

namespace canopy {

namespace fs = std::filesystem;

fs::path ProfileFile::folder() { return engine::DataPaths::dataDir() / "Save"; }
fs::path ProfileFile::file() { return folder() / "playerInfomation.json"; }
fs::path ProfileFile::backup() {
    fs::path p = file();
    // Appends to the whole name; replacing the extension would lose ".json".
    p += ".bak";
    return p;
}

bool ProfileFile::write(const std::string& text, std::string& error) {
    auto writer = engine::AtomicFile::Writer::open(file(), engine::AtomicFile::Writer::Durability::Synced, &error);
    if (!writer || !writer->append(text)) return writer ? writer->commit(&error) : false;
    // The file about to be replaced was good (an unreadable one is moved aside at load), so
    // it becomes the backup a later unreadable file falls back to.
    std::error_code ec;
    // Looks at the path itself without following a link. On the first save there is no file yet,
    // so no backup is made.
    if (fs::is_regular_file(fs::symlink_status(file(), ec))) {
        std::string readError, backupError;
        auto old = engine::BoundedFile::read(file(), ProfileCodec::kMaxFileBytes, readError);
        // A failed backup is logged but does not stop the save.
        if (!old)
            engine::Log::error("profile backup not written: " + readError);
        else if (!engine::AtomicFile::write(backup(), *old, &backupError))
            engine::Log::error("profile backup not written: " + backupError);
    }
    return writer->commit(&error);
}

std::optional<std::string> ProfileFile::read(const fs::path& which, std::string& problem) {
    auto text = engine::BoundedFile::read(which, ProfileCodec::kMaxFileBytes, problem);
    // The messages that use it name the file themselves.
    const std::string prefix = which.string() + ": ";
    // A starts-with test: the search is held to position 0, so the path is cut at the front and
    // left alone elsewhere.
    if (!text && problem.rfind(prefix, 0) == 0) problem.erase(0, prefix.size());
    return text;
}

std::optional<fs::path> ProfileFile::keepAside(const fs::path& which, const std::string& problem) {
    std::string error;
    auto aside = engine::KeptAside::move(which, error);
    if (!aside) {
        // The empty result is the caller's sign that the unreadable file is still in place, where
        // a save would replace it.
        engine::Log::error(which.string() + " could not be read (" + problem + ") and could not be kept aside (" +
                           error + "); saving is off for this run");
        return std::nullopt;
    }
    engine::Log::error(which.string() + " could not be read (" + problem + "); kept as " + aside->filename().string());
    return aside;
}

}  // namespace canopy
