#include "assessment/QuestionBank.h"

#include "book/ReaderText.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <utility>

namespace assessment {

namespace {

// The record separator once every line ends in LF.
constexpr std::string_view kSeparator = "|\n|";

// The text's fields at the separator, as views into it; the empty text has none.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    if (text.empty())
        return fields;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(kSeparator, from);
        fields.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos)
            return fields;
        from = at + kSeparator.size();
    }
}

} // namespace

QuestionKind questionKind(const Question& question) {
    if (fw::EqualsNoCase(question.type, "MC"))
        return QuestionKind::MultipleChoice;
    if (fw::EqualsNoCase(question.type, "TF"))
        return QuestionKind::TrueFalse;
    if (fw::EqualsNoCase(question.type, "SA"))
        return QuestionKind::ShortAnswer;
    return QuestionKind::Unknown;
}

QuestionBank cutQuestionBank(std::string_view text, BankLayout layout) {
    const std::string plain = book::normaliseLineEnds(text, "\n");
    QuestionBank bank;
    bank.title = plain.substr(0, plain.find('\n'));
    std::vector<std::string_view> fields = fieldsOf(plain);
    // Trailing fields of five characters or fewer go; field 1 stays even when it is short.
    while (fields.size() > 1 && fw::Len(fields.back()) <= 5)
        fields.pop_back();
    if (fields.empty() || fw::Len(fields.back()) <= 5)
        return bank;
    // The project layout's first record follows the first "|" of field 1; a field 1 without one
    // is taken whole.
    if (layout == BankLayout::Project) {
        const std::size_t bar = fields[0].find('|');
        fields[0] = bar == std::string_view::npos ? fields[0] : fields[0].substr(bar + 1);
    } else {
        fields.erase(fields.begin());
    }
    // Records of four characters or fewer go, except the last, which is never tested.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (i + 1 == fields.size() || fw::Len(fields[i]) > 4)
            bank.records.emplace_back(fields[i]);
    return bank;
}

Question readQuestionRecord(std::string_view record) {
    if (!record.empty() && record.front() == '|')
        record.remove_prefix(1);
    if (!record.empty() && record.back() == '|')
        record.remove_suffix(1);
    // The ten fields a question has; what follows them is not split off.
    std::string fields[10];
    for (std::string& field : fields) {
        const std::size_t bar = record.find('|');
        field = record.substr(0, bar);
        if (bar == std::string_view::npos)
            break;
        record.remove_prefix(bar + 1);
    }
    return {std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3]),
            std::move(fields[4]), std::move(fields[5]), std::move(fields[6]), std::move(fields[7]),
            std::move(fields[8]), std::move(fields[9])};
}

SelectionRule quizSelection(bool isPreTest) {
    if (isPreTest)
        return {
            .limit = 15, .countsEveryRecord = true, .shuffled = false, .startsAtFirstRecord = true};
    return {
        .limit = 10, .countsEveryRecord = false, .shuffled = true, .startsAtFirstRecord = false};
}

SelectionRule testSelection(std::string_view title, bool isPreTest) {
    const bool exam = fw::InStr(title, "Midterm") > 0 || fw::InStr(title, "Final") > 0;
    return {.limit = exam ? 100 : 30,
            .countsEveryRecord = false,
            .shuffled = true,
            .startsAtFirstRecord = isPreTest,
            .minutes = exam ? 90 : 30};
}

std::vector<Question> selectQuestions(const QuestionBank& bank, const SelectionRule& rule,
                                      fw::Random& random) {
    const int records = static_cast<int>(bank.records.size());
    const int asked =
        std::max(0, std::min(rule.limit, rule.countsEveryRecord ? records : records - 1));
    // The records' places are shuffled, not the records (the same order, without copying them).
    std::vector<std::size_t> order(bank.records.size());
    for (std::size_t n = 0; n < order.size(); ++n)
        order[n] = n;
    if (rule.shuffled)
        fw::Shuffle(order, random);
    const int first = rule.startsAtFirstRecord ? 0 : 1;
    std::vector<Question> questions;
    questions.reserve(static_cast<std::size_t>(asked));
    for (int n = 0; n < asked; ++n)
        questions.push_back(
            readQuestionRecord(bank.records[order[static_cast<std::size_t>(n + first)]]));
    return questions;
}

} // namespace assessment
