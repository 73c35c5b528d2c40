#pragma once

// Question banks for the quiz tests, written as the bank files hold them: a title line, a
// header line ending in "|", then one "|TYPE|question|A|B|C|D|mc|tf|sa|review|" line a record,
// every line ending in CR LF; or in the project layout, the first record right after the title.

#include <string>
#include <vector>

namespace quiztest {

inline std::string bankText(const std::string& title, const std::vector<std::string>& records,
                            const std::string& lineEnd = "\r\n") {
    std::string text = title + lineEnd + "Header of the bank|" + lineEnd;
    for (const std::string& record : records)
        text += record + lineEnd;
    return text;
}

// The same records in the project layout: no header.
inline std::string projectBankText(const std::string& title,
                                   const std::vector<std::string>& records) {
    std::string text = title + "\r\n";
    for (const std::string& record : records)
        text += record + "\r\n";
    return text;
}

// A multiple-choice record whose question is `question` and key `key` ("1" to "4").
inline std::string mc(const std::string& question, const std::string& key = "2",
                      const std::string& topic = "Section 1.1") {
    return "|MC|" + question + "|Alpha|Beta|Gamma|Delta|" + key + "|||" + topic + "|";
}
inline std::string tf(const std::string& question, const std::string& key = "T",
                      const std::string& topic = "Section 1.2") {
    return "|TF|" + question + "||||||" + key + "||" + topic + "|";
}
inline std::string sa(const std::string& question, const std::string& key = "isobar",
                      const std::string& topic = "Section 1.3") {
    return "|SA|" + question + "|||||||" + key + "|" + topic + "|";
}

// `count` multiple-choice records "Question 1" .. "Question count".
inline std::vector<std::string> numberedRecords(int count) {
    std::vector<std::string> records;
    for (int i = 1; i <= count; ++i)
        records.push_back(mc("Question " + std::to_string(i)));
    return records;
}

} // namespace quiztest
