#pragma once

// Seeds for the fuzz targets made from the generated sample book: each of its files goes to the
// targets that read it (enciphered files both as stored and deciphered, and enciphered again at
// the fuzzing rounds so that mutations reach the deciphering), and the book's names, pictures
// and hot-link files make the inputs of the formats the sample does not ship (a file list, a
// bulk page file, a hot-link volume, a tracking file when the sample has none).

#include <string>
#include <vector>

namespace fuzz {

struct Seed {
    std::string target;
    std::string name;
    std::string bytes;
};

// The seeds of the sample book's application folder. Leaves the cipher at the fuzzing rounds.
std::vector<Seed> sampleBookSeeds(const std::string& applicationFolder);

} // namespace fuzz
