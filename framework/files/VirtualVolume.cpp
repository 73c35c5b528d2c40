/*
 * Keeps named blocks of bytes in a single file, with all of them held in memory. A volume and the
 * items it hands out share one State, so a change made through an item shows in all of them. An
 * item remembers a name and looks it up at each call. Every change builds a complete new entry
 * list and passes it to State::save, which writes the file before it replaces the list in memory.
 */
#include "framework/files/VirtualVolume.h"

#include "framework/files/AtomicFile.h"
#include "framework/text/Strings.h"

#include <algorithm>

namespace fw {

namespace {

constexpr std::string_view kMagic = "TSLVVOL1";
constexpr uint32_t kMaxEntries = 100000;

struct Entry {
    std::string name;
    std::string data;
};

// Big-endian: the bytes 01 02 give 258. The caller must have checked that `size` bytes remain; the
// unsigned cast keeps bytes from 0x80 up from turning negative.
uint32_t readNumber(std::string_view bytes, size_t& pos, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[pos++]);
    return value;
}

// The counterpart of readNumber: 258 in two bytes is written as 01 02. Higher bits that do not fit
// in `size` bytes are dropped, so callers must keep values in range.
void writeNumber(std::string& out, uint32_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Layout: the magic, a 4-byte count, then per entry a 2-byte name length, the name, a 4-byte data
// length and the data. One entry "a" holding "hi" takes 8+4+2+1+4+2 = 21 bytes. Any inconsistency
// refuses the whole volume.
std::optional<std::vector<Entry>> parse(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    size_t pos = kMagic.size();
    const uint32_t count = readNumber(bytes, pos, 4);
    if (count > kMaxEntries)
        return std::nullopt;
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        if (bytes.size() - pos < 2)
            return std::nullopt;
        const uint32_t nameLength = readNumber(bytes, pos, 2);
        // Covers the name and the data length after it, so both reads below stay in bounds.
        // Comparing with the bytes left, never adding to pos, avoids overflow; pos never passes
        // the end, so the subtraction cannot wrap.
        if (bytes.size() - pos < nameLength + 4u)
            return std::nullopt;
        std::string name(bytes.substr(pos, nameLength));
        pos += nameLength;
        const uint32_t dataLength = readNumber(bytes, pos, 4);
        // A name given twice would hide its second entry: the writer never makes one.
        if (bytes.size() - pos < dataLength || !isPlainName(name) ||
            std::any_of(entries.begin(), entries.end(),
                        [&](const Entry& entry) { return entry.name == name; }))
            return std::nullopt;
        entries.push_back({std::move(name), std::string(bytes.substr(pos, dataLength))});
        pos += dataLength;
    }
    // Bytes left over after the last entry mean the count and the contents disagree.
    if (pos != bytes.size())
        return std::nullopt;
    return entries;
}

std::string serialise(const std::vector<Entry>& entries) {
    std::string out(kMagic);
    writeNumber(out, static_cast<uint32_t>(entries.size()), 4);
    for (const auto& entry : entries) {
        writeNumber(out, static_cast<uint32_t>(entry.name.size()), 2);
        out += entry.name;
        writeNumber(out, static_cast<uint32_t>(entry.data.size()), 4);
        out += entry.data;
    }
    return out;
}

} // namespace

struct VirtualVolume::State {
    std::string path;
    std::vector<Entry> entries;

    // Matches the exact name only. The pointer is good until the entries are next replaced, so
    // callers use it at once.
    Entry* find(const std::string& name) {
        for (auto& entry : entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }

    // Rewrites the volume file whole; on failure the file and the entries keep their old state.
    // A volume read from bytes has no file and refuses every change.
    bool save(std::vector<Entry> next) {
        if (path.empty())
            return false;
        AtomicFile file;
        if (!file.open(path) || !file.write(serialise(next)) || !file.commit())
            return false;
        // Reached only after the commit succeeded, so memory never runs ahead of the file.
        entries = std::move(next);
        return true;
    }
};

std::optional<VirtualVolume> VirtualVolume::open(const FolderItem& file) {
    std::string bytes;
    // Encoding::None matters: entry data may be any bytes, and decoding would alter them and break
    // the stored lengths.
    if (!readTextFile(file.absolutePath(), Encoding::None, bytes))
        return std::nullopt;
    auto volume = fromBytes(bytes);
    // Setting the path is what makes the volume changeable; fromBytes leaves it empty.
    if (volume)
        volume->state_->path = file.absolutePath();
    return volume;
}

std::optional<VirtualVolume> VirtualVolume::fromBytes(std::string_view bytes) {
    auto entries = parse(bytes);
    if (!entries)
        return std::nullopt;
    auto state = std::make_shared<State>();
    state->entries = std::move(*entries);
    return VirtualVolume(std::move(state));
}

std::string VirtualVolume::bytes() const {
    return serialise(state_->entries);
}

std::optional<VirtualVolume> VirtualVolume::create(const FolderItem& file) {
    auto state = std::make_shared<State>();
    state->path = file.absolutePath();
    // Saving the empty list writes the file at once, replacing an earlier one, and shows early
    // whether the place is writeable.
    if (file.isDirectory() || !state->save({}))
        return std::nullopt;
    return VirtualVolume(std::move(state));
}

std::optional<VolumeItem> VirtualVolume::child(std::string_view name) const {
    if (!isPlainName(name) || name.size() > 0xFFFF)
        return std::nullopt;
    // The exact pass runs first, so "A.txt" and "a.txt" stay separately reachable when both are
    // stored.
    for (const auto& entry : state_->entries)
        if (entry.name == name)
            return VolumeItem(state_, entry.name);
    // The item takes the stored spelling, not the requested one, because State::find compares
    // exactly.
    for (const auto& entry : state_->entries)
        if (EqualsNoCase(entry.name, name))
            return VolumeItem(state_, entry.name);
    // No entry yet: the item reports exists() as false until a text file is created through it.
    return VolumeItem(state_, std::string(name));
}

std::vector<std::string> VirtualVolume::names() const {
    std::vector<std::string> result;
    for (const auto& entry : state_->entries)
        result.push_back(entry.name);
    return result;
}

bool VolumeItem::exists() const {
    return state_->find(name_) != nullptr;
}

uint64_t VolumeItem::length() const {
    const Entry* entry = state_->find(name_);
    return entry ? entry->data.size() : 0;
}

bool VolumeItem::remove() const {
    if (!exists())
        return false;
    std::vector<Entry> next;
    for (const auto& entry : state_->entries)
        if (entry.name != name_)
            next.push_back(entry);
    return state_->save(std::move(next));
}

std::unique_ptr<TextInputStream> VolumeItem::openAsTextFile() const {
    const Entry* entry = state_->find(name_);
    // The stream gets its own copy of the data, so later changes to the volume do not affect it.
    return entry ? TextInputStream::fromBytes(entry->data) : nullptr;
}

std::unique_ptr<TextOutputStream> VolumeItem::createTextFile() const {
    // Runs when the stream closes. Capturing the state by value keeps it alive after the volume
    // and item are gone, and copying the entries only now keeps changes made while the stream was
    // open.
    return TextOutputStream::toSink([state = state_, name = name_](std::string bytes) {
        // Keeps the size within the 4-byte length field.
        if (bytes.size() > 0xFFFFFFF0u)
            return false;
        std::vector<Entry> next = state->entries;
        bool replaced = false;
        for (auto& entry : next)
            if (entry.name == name) {
                entry.data = bytes;
                replaced = true;
            }
        if (!replaced)
            next.push_back({name, std::move(bytes)});
        // A failed save returns false here, which the stream's close() passes on.
        return state->save(std::move(next));
    });
}

} // namespace fw
