#pragma once

// A virtual volume: one file that holds named entries read and written like text files (the
// hot-link volume "Hotlinks.dat" keeps one entry per page). Our own container, written as a
// whole through a temporary file and a rename after every change:
//
//   "TSLVVOL1"                                   8 bytes, magic
//   entry count                                  4 bytes, big-endian
//   per entry: name length (2 bytes, big-endian), name (UTF-8, a plain name),
//              data length (4 bytes, big-endian), data
//
// A file that breaks any rule (wrong magic, lengths past the end, bad names, a name given twice,
// extra bytes) is not a volume. Written through AtomicFile.

#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class VolumeItem;

class VirtualVolume {
public:
    // The volume in the file, or nullopt when the file is missing or not a volume.
    static std::optional<VirtualVolume> open(const FolderItem& file);
    // A new empty volume in the file, replacing what was there; nullopt when it cannot be
    // written.
    static std::optional<VirtualVolume> create(const FolderItem& file);
    // The volume that the bytes hold, tied to no file (every change is refused); nullopt when
    // they are not a volume.
    static std::optional<VirtualVolume> fromBytes(std::string_view bytes);

    // The volume's bytes as its file holds them.
    std::string bytes() const;

    // The entry named `name` (exact, then ignoring case), which need not exist; nullopt when the
    // name is not plain.
    std::optional<VolumeItem> child(std::string_view name) const;
    // Names of the entries in the order they were first written.
    std::vector<std::string> names() const;

    struct State;

private:
    explicit VirtualVolume(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// An entry of a volume's root. Keeps the volume's contents alive.
class VolumeItem {
public:
    const std::string& name() const { return name_; }
    bool exists() const;
    uint64_t length() const;
    // Removes the entry and rewrites the volume; false when it was missing or the write failed.
    bool remove() const;
    // The entry's bytes as a text stream (no encoding set); nullptr when the entry is missing.
    std::unique_ptr<TextInputStream> openAsTextFile() const;
    // A stream whose text replaces the entry (or creates it) when closed; the volume file is
    // rewritten then, and close() reports whether that worked.
    std::unique_ptr<TextOutputStream> createTextFile() const;

private:
    friend class VirtualVolume;
    VolumeItem(std::shared_ptr<VirtualVolume::State> state, std::string name)
        : state_(std::move(state)), name_(std::move(name)) {}
    std::shared_ptr<VirtualVolume::State> state_;
    std::string name_;
};

} // namespace fw
