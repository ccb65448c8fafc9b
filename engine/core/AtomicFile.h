#pragma once
// Writes a file so that a crash, a kill or a full disk at any moment leaves either the old
// content or the new one, never a mix, and so that nothing planted in the folder can send the
// write elsewhere: the content goes to a new temporary file of a name no other writer uses
// (made with O_EXCL|O_NOFOLLOW in the target's own folder, opened as FolderHandle does), is
// synced, renamed over the target, and the folder is synced. A target that is a symbolic link,
// a folder or a device is refused with a message and left as it is. Reading back goes through
// BoundedFile.
//
// Every file the game writes completes in one place here (Writer::commit), the one place to
// hook anything that must follow a finished write.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FolderHandle.h"

namespace engine {

class AtomicFile {
public:
    // Returns false (and leaves the target untouched) when any step fails; `error` says why,
    // naming the file.
    static bool write(const std::filesystem::path& target, std::string_view content, std::string* error = nullptr);

    // A file written in pieces (the picture caches), with the same guarantees. Nothing reaches
    // the target until commit(); a writer dropped without one leaves no trace.
    class Writer {
    public:
        // Files that only save time (caches) need not survive a power cut: no sync to disk;
        // and a link or pipe in a cache entry's place is replaced (the rename takes the name,
        // never writing through the link), since nothing of the player's is lost with it.
        enum class Durability { Synced, Cache };
        static std::optional<Writer> open(const std::filesystem::path& target, Durability durability,
                                          std::string* error = nullptr);
        Writer(Writer&& other) noexcept;
        Writer& operator=(Writer&&) = delete;
        Writer(const Writer&) = delete;
        ~Writer();

        bool append(const void* data, std::size_t bytes);
        bool append(std::string_view text) { return append(text.data(), text.size()); }
        bool commit(std::string* error = nullptr);

    private:
        Writer(FolderHandle folder, std::filesystem::path target, std::string temp, int fd, Durability durability)
            : folder_(std::move(folder)),
              target_(std::move(target)),
              temp_(std::move(temp)),
              fd_(fd),
              durability_(durability) {}
        void abandon();
        bool fail(std::string* error, const std::string& what);
        FolderHandle folder_;
        std::filesystem::path target_;
        std::string temp_;
        int fd_ = -1;
        Durability durability_;
        int writeError_ = 0;
    };

    // True for the name of a temporary file left by a write that never finished: this
    // writer's "<name>.tmp-<pid>-<n>" and the older "<name>.tmp", "<name>.tmp<digits>".
    static bool isTemporary(std::string_view fileName);
    // Deletes the temporary files left under `root` (and its folders, a few levels down, never
    // through a link) by writes a kill cut short. Only safe while no other process writes
    // there (DataFolderLock). Returns how many went.
    static int removeLeftovers(const std::filesystem::path& root);

    // Fault injection for tests: called with the complete temporary file just before it
    // replaces `target`; returning false fails the write there, as a failed rename would.
    static inline std::function<bool(const std::filesystem::path& temp, const std::filesystem::path& target)>
        beforeReplace;
};

}  // namespace engine
