#pragma once

// The passwords the sample book's enciphered files are made with. They are the reader's own
// settings at their defaults, so the generated book opens in a reader whose settings are left
// as shipped; a deployment that changes a setting must rebuild its book with the same value.
//
//   enciphered description  book::descriptionPassword: folder name upper-cased + the 13-letter
//                           book::DescriptionPasswordText
//   midterm and final banks ModGlobal::QuestionBankPassword
//   search index            kSearchIndexPassword below: a copy of the default of the reader's
//                           search-index setting, which pairs with it (keep the two equal)

#include "app/ModGlobal.h"
#include "book/EncipheredDescription.h"

#include <string>
#include <string_view>

namespace samplebook {

inline const std::string kSearchIndexPassword = "LocateWordsInIndexFile";

inline std::string descriptionPassword(std::string_view bookFolder) {
    return book::descriptionPassword(bookFolder);
}

inline const std::string& questionBankPassword() {
    return ModGlobal::QuestionBankPassword;
}

} // namespace samplebook
