/*
 * Finds out which results server answers and settles the address and data type the results are
 * posted with. checkResultsService comes first and, when only the backup answers, points
 * ModGlobal's submit address at it. fetchInstructorFiles is for the primary server alone: it
 * starts by putting the original address back, which would undo the switch to the backup. Both
 * reach the network through the ResultsServiceLink; queryResultsService does the actual asking on
 * a socket, a timer and texts its caller lends it.
 */
#include "tracking/ResultsService.h"

#include "app/ModGlobal.h"
#include "book/ServiceAddresses.h"
#include "book/UserFolders.h"
#include "book/WebBookFetch.h"

#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/net/HttpSocket.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace tracking {

namespace {

constexpr const char* kServiceAnswersText = "Scorenet Server Response: OK";
constexpr const char* kQueryScript = "scorenet_QueryASP.asp";
// How long past the timer's period a query's wait may last at the most (the timer ends it).
constexpr int kQueryWaitMarginMs = 5000;

// The number at the start of the text as a data type (fraction dropped, clamped).
int dataTypeOf(std::string_view field) {
    // Clamped while still 64 bits wide, so a number beyond int becomes the nearest limit instead
    // of a different value.
    const std::int64_t value = fw::ValInt(field);
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The results go to the book's own address with data type 1: no submit file could be read.
void useBookAddressAsAfterAFailedFetch() {
    ModGlobal::ScorenetSubmitURL = ModGlobal::ScorenetSubmitURLOriginal;
    ModGlobal::ScorenetSubmitDataType = 1;
}

} // namespace

std::string serviceFailureText(int code, int waitedMs) {
    if (code == fw::HTTPSocketError::TooLarge)
        return "The service's reply was larger than " +
               std::to_string(serviceReplyMaxBytes / 1024) +
               " KB, the most the program takes from it.";
    if (code != 0)
        return "The service could not be reached: " + fw::HTTPSocket::errorMeaning(code) + ".";
    // Rounded up to whole seconds: 10000 ms gives 10, and 10500 ms gives 11.
    return "The service did not answer within " + std::to_string((waitedMs + 999) / 1000) +
           " seconds.";
}

std::string queryVerdict(std::string_view reply) {
    return fw::InStr(reply, kServiceAnswersText) > 0 ? "OK" : "Error";
}

void queryResultsService(QueryState& state, const std::string& address) {
    state.ServerResponse.clear();
    const book::WebTransferHold hold;
    // Without the hold the function returns before it touches the socket or the timer, so a
    // transfer under way keeps its handlers.
    if (!hold.held()) {
        state.ServerResponse = "Error";
        return;
    }
    // The wait below ends as soon as either text is filled, so a status left from an earlier
    // transfer would end it at once.
    state.HTTPTransferStatus.clear();
    // Whatever the socket's owner set, a query's reply is a short page.
    state.socket.setMaxBytes(serviceReplyMaxBytes);
    int failure = 0;
    const std::function<void(int)> owners = state.socket.Error;
    // Notes the code for the failure sentence, then passes it to the owner's handler, whose status
    // text ends the wait. It refers to locals of this function, so the owner's handler must be
    // back in place before the return.
    state.socket.Error = [&failure, &owners](int code) {
        failure = code;
        if (owners)
            owners(code);
    };
    state.socket.SetFormData({});
    state.socket.Post(address);
    state.timer.setMode(fw::Timer::kMultiple);
    state.timer.setEnabled(true);
    // The timer should end a silent wait by storing "No reply"; the limit here is a backstop, 15 s
    // for a period of 10 s.
    fw::pumpUntil(
        [&state] { return !state.ServerResponse.empty() || !state.HTTPTransferStatus.empty(); },
        state.timer.Period() + kQueryWaitMarginMs);
    state.timer.setMode(fw::Timer::kOff);
    // A reply still on its way is dropped: the next query starts from nothing.
    state.socket.Disconnect();
    state.socket.Error = owners;
    // Worked out before the next line replaces the reply with its verdict. A page with other text
    // is still an answer: the verdict is "Error" but the problem stays empty.
    const bool answered = !state.ServerResponse.empty() && state.ServerResponse != "No reply";
    state.ServerResponse = queryVerdict(state.ServerResponse);
    if (state.problem)
        *state.problem = state.ServerResponse == "OK" || (answered && failure == 0)
                             ? std::string()
                             : serviceFailureText(failure, state.timer.Period());
}

const std::string& resultsQueryAddress(const ResultsServiceLink& book) {
    if (ModGlobal::ScorenetQueryURL.empty())
        ModGlobal::ScorenetQueryURL = book.scorenetSubmitFolder() + kQueryScript;
    return ModGlobal::ScorenetQueryURL;
}

ServerCheck checkResultsService(ResultsServiceLink& book) {
    if (book.serviceAnswers(resultsQueryAddress(book)))
        return {ServerAnswered::Primary, "", ""};
    // Kept now, because the query to the backup would replace it and the caller is told about the
    // primary.
    const std::string primaryProblem = book.serviceProblem();
    if (ModGlobal::PagesIsClosed)
        return {ServerAnswered::Neither, "", primaryProblem};
    if (ModGlobal::ScorenetSubmitURL2.empty())
        ModGlobal::ScorenetSubmitURL2 = book::backupSubmitScript();
    if (ModGlobal::ScorenetQueryURL2.empty())
        ModGlobal::ScorenetQueryURL2 = book::backupQueryScript();
    if (!book.serviceAnswers(ModGlobal::ScorenetQueryURL2))
        return {ServerAnswered::Neither, "", primaryProblem};
    ModGlobal::ScorenetSubmitURL = ModGlobal::ScorenetSubmitURL2;
    ModGlobal::ScorenetSubmitDataType = 1;
    return {ServerAnswered::Backup, ModGlobal::ScorenetSubmitURL2, primaryProblem};
}

SubmitFile readSubmitFile(std::string_view text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    if (line.empty())
        return {};
    const std::vector<std::string> fields = fw::Split(line, "|");
    // The line is not empty here, so it has a first character and a first field to look at.
    if (line.front() == '<' || fw::WebAddressHost(fields.front()).empty())
        return {std::nullopt, 1};
    return {fields.front(), fields.size() >= 2 ? dataTypeOf(fields[1]) : 0};
}

void fetchInstructorFiles(ResultsServiceLink& book) {
    const std::string& id = ModGlobal::InstructorID;
    ModGlobal::ScorenetSubmitDataType = 0;
    ModGlobal::ScorenetSubmitURL = ModGlobal::ScorenetSubmitURLOriginal;
    const std::string annName = id + ".ann";
    const std::string subName = id + ".sub";
    // The ID becomes part of two local file names, so both are checked before any path is built
    // from them.
    if (id.empty() || !fw::isPlainName(annName) || !fw::isPlainName(subName)) {
        useBookAddressAsAfterAFailedFetch();
        return;
    }
    const std::string address = book.scorenetDataFolder() + fw::EncodeURLPathSegment(id);
    const auto userFolder = ModGlobal::perUserFolder();
    // The outcome is ignored on purpose of the flow: missing annotations do not change where the
    // results go.
    if (const auto annotations = userFolder ? userFolder->child(annName) : std::nullopt)
        book.fetchServiceFile(address + ".ann", *annotations);

    const auto temporary = fw::SpecialFolder::Temporary();
    const auto submitFile = temporary ? temporary->child(subName) : std::nullopt;
    if (!submitFile) {
        useBookAddressAsAfterAFailedFetch();
        return;
    }
    // An earlier submission's copy is never read.
    if (submitFile->exists())
        submitFile->remove();
    if (!book.fetchServiceFile(address + ".sub", *submitFile)) {
        useBookAddressAsAfterAFailedFetch();
        return;
    }
    const SubmitFile settings = readSubmitFile(book::readWholeText(submitFile));
    // Without an address in the file, the book's own, set at the top, stays in force.
    if (settings.address)
        ModGlobal::ScorenetSubmitURL = *settings.address;
    ModGlobal::ScorenetSubmitDataType = settings.dataType;
}

} // namespace tracking
