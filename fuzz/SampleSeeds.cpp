/*
 * Turns the folder of a sample book into named starting inputs for the fuzz targets.
 * sampleBookSeeds first reads the top folder, where titles.dat gives the name of the book's own
 * folder, then reads that one, and file names alone decide which targets get which bytes. Some
 * files go in as stored; others are also deciphered, unscrambled, cut into pages or packed into a
 * container. Page files, small pictures, tracking files and the file list are gathered during the
 * second pass and become seeds after it. Deciphering changes the cipher's rounds setting and
 * leaves it at kFuzzCipherRounds.
 */
#include "fuzz/SampleSeeds.h"

#include "app/ModGlobal.h"
#include "book/BulkPageFile.h"
#include "book/EncipheredDescription.h"
#include "book/SearchIndexFile.h"
#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/files/VirtualVolume.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/text/Encodings.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// The files of a folder (not its sub-folders), by name.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
    // A sorted map, because a directory is listed in no fixed order: the seeds then come out in
    // the same order on every run.
    std::map<std::string, std::string> files;
    std::error_code error;
    // With the error code, a folder that can't be opened gives an empty loop and so an empty map,
    // not an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string bytes;
        if (entry.is_regular_file() &&
            fw::readTextFile(entry.path().string(), fw::Encoding::None, bytes))
            files.emplace(entry.path().filename().string(), std::move(bytes));
    }
    return files;
}

bool hasExtension(const std::string& name, const std::string& extension) {
    // The name must be longer than the extension, so a file called just ".dat" doesn't match. Case
    // counts, and a longer ending such as "terms.dat" works too.
    return name.size() > extension.size() && name.ends_with(extension);
}

// Keeps seeds in the order they are added, with no check for duplicates.
class SeedList {
public:
    void add(const std::string& target, const std::string& name, std::string bytes) {
        seeds_.push_back({target, name, std::move(bytes)});
    }

    // An enciphered file as stored, its plain text, and the plain text enciphered again at the
    // fuzzing rounds with `fuzzPassword`: the plain text goes to `plainTarget`, the envelopes to
    // `envelopeTarget`. The plain text, when it deciphers.
    std::optional<std::string> addEnciphered(const std::string& name, const std::string& envelope,
                                             const std::string& password,
                                             const std::string& plainTarget,
                                             const std::string& envelopeTarget,
                                             const std::string& fuzzPassword) {
        // Added before deciphering is tried, so an envelope that doesn't decipher still makes a
        // seed.
        add("cipher", name, envelope);
        fw::setCipherRoundsForTesting(0);
        const fw::CipherResult plain = fw::DecryptEnvelope(envelope, password);
        // Put back before the result is looked at, so the early return leaves the fuzzing rounds
        // set as well, and the enciphering below runs with them.
        fw::setCipherRoundsForTesting(kFuzzCipherRounds);
        if (!plain.ok)
            return std::nullopt;
        add(plainTarget, name + ".plain", plain.data);
        const auto again = fw::EncryptToEnvelopeReproducible(plain.data, fuzzPassword);
        if (again.ok)
            add(envelopeTarget, name + ".fuzz-rounds", again.data);
        return plain.data;
    }

    // Moves the seeds out, so it is called once, when the list is complete.
    std::vector<Seed> take() { return std::move(seeds_); }

private:
    std::vector<Seed> seeds_;
};

// A hot-link volume holding the book's hot-link files: made in a private scratch folder, then
// read back.
std::string volumeOf(const std::map<std::string, std::string>& hotLinkFiles) {
    // mkdtemp writes the folder's real name over the X's, so the path must be a string that can be
    // changed.
    std::string folder = (fs::temp_directory_path() / "fuzz-seeds-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return {};
    const auto file = fw::FolderItem::fromAbsolutePath(folder + "/Hotlinks.dat");
    std::string bytes;
    // When no volume can be made, the bytes stay empty and the scratch folder is still removed
    // below.
    if (auto volume = file ? fw::VirtualVolume::create(*file) : std::nullopt) {
        for (const auto& [name, text] : hotLinkFiles) {
            if (const auto item = volume->child(name)) {
                auto out = item->createTextFile();
                out->setEncoding(fw::Encoding::None);
                out->write(text);
                out->close();
            }
        }
        bytes = volume->bytes();
    }
    std::error_code error;
    // The volume has gone out of scope by now; a failed removal is ignored.
    fs::remove_all(folder, error);
    return bytes;
}

// The sections of a bulk hot-link file as page files: each page's file name line, then its
// lines up to an empty one, ended with CR LF.
std::map<std::string, std::string> bulkSections(const std::string& bulk) {
    std::map<std::string, std::string> pages;
    // Null between sections. It may point into the map while entries are added, since std::map
    // never moves its elements.
    std::string* section = nullptr;
    std::size_t at = 0;
    while (at < bulk.size()) {
        std::size_t end = bulk.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = bulk.size();
        const std::string line = bulk.substr(at, end - at);
        // CR LF counts as one line end, a lone CR or LF also as one. In "page1.dat\r\nA\r\n\r\n"
        // the lines start at 0, 11 and 14, and the page gets "A\r\n". On a last line with no end,
        // this steps past the size and the loop stops.
        at = end + (bulk.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        // Inside a section, a line that looks like a page name is ordinary text; outside one,
        // lines that aren't page names are dropped.
        if (line.empty())
            section = nullptr;
        else if (!section && line.starts_with("page") && hasExtension(line, ".dat"))
            section = &pages[line];
        else if (section)
            *section += line + "\r\n";
    }
    return pages;
}

// Stands in when the book has no tracking file. Each test has six fields, the last worked out from
// the two before it: 19 of 23 is 82.61%.
std::string sampleTrackingText() {
    return "|Ada|Byron|S1024|Section 3|"
           "Chapter 1 Quiz|9/14/2024|10:02 AM|8|10|80.00%|"
           "Midterm|10/21/2024|2:45 PM|19|23|82.61%|"
           "Page 12 check|10/22/2024|9:15 AM|1|1|100.00%|";
}

} // namespace

// Even an empty or absent folder yields seeds: the bulk page files and the sample tracking text
// don't depend on any file.
std::vector<Seed> sampleBookSeeds(const std::string& applicationFolder) {
    SeedList seeds;
    const fs::path app(applicationFolder);
    const auto appFiles = filesOf(app);
    std::string titleFolder = "Weather";
    if (const auto titles = appFiles.find("titles.dat"); titles != appFiles.end()) {
        seeds.add("title_list", "titles.dat", titles->second);
        seeds.add("text_input", "titles.dat", "\x03" + titles->second);
        // The first field of the first line: "Weather\tx" gives "Weather". With no tab or line
        // end, the whole text is taken.
        titleFolder = titles->second.substr(0, titles->second.find_first_of("\t\r\n"));
    }
    for (const auto& [name, bytes] : appFiles) {
        if (name == titleFolder + ".dat") {
            seeds.add("description", name, bytes);
            seeds.add("splash_title", name, bytes);
            seeds.add("user_configuration", name, bytes);
        } else if (name == titleFolder + ".inx") {
            seeds.addEnciphered(name, bytes, book::descriptionPassword(titleFolder), "description",
                                "cipher", kFuzzPassword);
        } else if (name == "search.ndx") {
            // Enciphered again under its own password, unlike the description, so search_index
            // gets both the plain text and an envelope.
            seeds.addEnciphered(name, bytes, book::SearchIndexPassword, "search_index",
                                "search_index", book::SearchIndexPassword);
        } else if (name == "altmenu.txt") {
            seeds.add("alt_menu", name, bytes);
        }
    }

    const auto bookFiles = filesOf(app / titleFolder);
    std::map<std::string, std::string> hotLinkFiles;
    std::vector<std::string> smallPictures;
    std::string fileList;
    std::vector<std::string> trackingFiles;
    for (const auto& [name, bytes] : bookFiles) {
        // Every file is listed, also those no branch below takes: 120 bytes of defs.dat give
        // "defs.dat|120|".
        fileList += name + "|" + std::to_string(bytes.size()) + "|\r\n";
        if (name == "defs.dat") {
            seeds.add("definitions", name, bytes);
        } else if (name.starts_with("ch") && hasExtension(name, "terms.dat")) {
            seeds.add("chapter_key_terms", name, bytes);
        } else if (name == "vidinfo.dat") {
            seeds.add("video_info", name, bytes);
        } else if (name.starts_with("page") && hasExtension(name, ".dat")) {
            hotLinkFiles.emplace(name, bytes);
        } else if (name == titleFolder + ".dtx") {
            // The bulk hot-link file: itself, and each page's section as the page's own file.
            seeds.add("hot_link_records", name, std::string(1, '\x01') + bytes);
            // merge and the emplace above both keep an entry already there, so the first one met
            // in name order wins: "Weather.dtx" sorts before "page1.dat", and its section is kept.
            hotLinkFiles.merge(bulkSections(bytes));
        } else if (hasExtension(name, ".qz2") || hasExtension(name, ".qiz")) {
            // A question bank, scrambled or enciphered; its text with a first byte choosing
            // the order the questions are asked in.
            std::optional<std::string> plain =
                ModGlobal::unscrambleText(fw::decodeText(bytes, fw::Encoding::MacRoman));
            // Text that unscrambles is a scrambled bank; otherwise the file is tried as an
            // enciphered one, and if that fails too, only its cipher seed remains.
            if (plain)
                seeds.add("scrambler", name, bytes);
            else
                plain = seeds.addEnciphered(name, bytes, ModGlobal::QuestionBankPassword,
                                            "text_input", "cipher", kFuzzPassword);
            if (plain)
                seeds.add("question_bank", name + ".plain", "\x05" + *plain);
        } else if (hasExtension(name, ".ipv") || hasExtension(name, ".ips") ||
                   hasExtension(name, ".ipw")) {
            seeds.add("in_place_box", name, bytes);
        } else if (hasExtension(name, ".tk3")) {
            trackingFiles.push_back(bytes);
        } else if (name.starts_with("btn") && hasExtension(name, ".png")) {
            smallPictures.push_back(bytes);
        }
    }
    for (const auto& [name, bytes] : hotLinkFiles) {
        // Built with a count because "\x00" as a literal would be read as an empty string and add
        // no byte.
        seeds.add("text_input", name, std::string(1, '\x00') + bytes);
        seeds.add("hot_link_records", name, std::string(1, '\x00') + bytes);
    }
    if (!hotLinkFiles.empty())
        seeds.add("virtual_volume", "Hotlinks.dat", volumeOf(hotLinkFiles));
    if (!fileList.empty()) {
        seeds.add("web_file_list", titleFolder + ".lst",
                  fw::encodeText(ModGlobal::scrambleText(fileList), fw::Encoding::MacRoman));
    }
    // Keeps the first three by name.
    if (smallPictures.size() > 3)
        smallPictures.resize(3);
    for (const bool secured : {false, true}) {
        const std::string page(1, secured ? '\x02' : '\x01');
        seeds.add("bulk_pages", titleFolder + (secured ? ".qvs" : ".qva"),
                  page + book::bulkPageFileBytes(smallPictures, secured));
    }
    // Guarantees at least one tracking file for the loop below.
    if (trackingFiles.empty())
        trackingFiles.push_back(
            fw::encodeText(ModGlobal::scrambleText(sampleTrackingText()), fw::Encoding::MacRoman));
    for (size_t i = 0; i < trackingFiles.size(); ++i) {
        const std::string name = "tracking-" + std::to_string(i + 1) + ".tk3";
        seeds.add("scrambler", name, trackingFiles[i]);
        // A file that doesn't unscramble stays a seed for scrambler alone.
        if (const auto plain = ModGlobal::unscrambleText(
                fw::decodeText(trackingFiles[i], fw::Encoding::MacRoman))) {
            seeds.add("tracking_header", name + ".plain", *plain);
            seeds.add("tracking_stream", name + ".plain", *plain);
        }
    }
    return seeds.take();
}

} // namespace fuzz
