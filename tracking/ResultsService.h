#pragma once

// The results service as the program uses it: the availability query that tells whether a
// server answers, the fall-back to the backup server, the instructor's files fetched from it (the
// annotation file and the submit file) and the address the results are posted to.
//
// Addresses come from the book (ModGlobal.ScorenetQueryURL, ScorenetQueryURL2, ScorenetSubmitURL,
// ScorenetSubmitURL2, the book window's ScorenetSubmitFolder and ScorenetDataFolder); the ones
// the procedures derive or take built in are stored there for the rest of the run.
//
// The instructor's submit file "<instructor ID>.sub" holds, on its first line, the address the
// results go to and, after a "|", the data type (the number at the start of the second field):
//     http://results.example.org/aspfiles/receive.asp|0

#include "framework/files/FolderItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {
class HTTPSocket;
class Timer;
} // namespace fw

namespace tools {
class BookWindowView;
}

namespace tracking {

// What the results submission and the message window need of the book window. The book window
// implements it.
class ResultsServiceLink {
public:
    virtual ~ResultsServiceLink() = default;

    // Pages.QueryASPScript: whether the query script at `queryAddress` answered that the service
    // is there.
    virtual bool serviceAnswers(const std::string& queryAddress) = 0;
    // Why the last query found no service, as a sentence (queryResultsService's `problem`); ""
    // when it answered, or answered something else.
    virtual std::string serviceProblem() const { return {}; }
    // Pages.ScorenetSubmitFolder and Pages.ScorenetDataFolder: the service's folders of scripts
    // and of the instructors' files, ending in "/".
    virtual std::string scorenetSubmitFolder() const = 0;
    virtual std::string scorenetDataFolder() const = 0;
    // Fetches `address` into `target` through the book window's transfer state (replaced only by
    // a whole reply of status 200); true when it was.
    virtual bool fetchServiceFile(const std::string& address, const fw::FolderItem& target) = 0;
    // Pages.CurPage and Pages.FMPages.
    virtual int currentPage() const = 0;
    virtual int frontMatterPages() const = 0;
    // The message window has closed (Pages.ShowingSendMessage becomes false).
    virtual void messageWindowClosed() = 0;
    // The book window as the windows placed over it see it; null once it has closed.
    virtual tools::BookWindowView* bookWindowView() = 0;
};

// ---- Replies of the services -----------------------------------------------------------------

// The largest reply of the results service's query and of the message service the program takes,
// in bytes: both answer a line or a short page. A larger reply fails as it passes the limit.
inline constexpr std::int64_t serviceReplyMaxBytes = 64 * 1024;

// Why a service's reply was not taken, as a sentence for the reader: the socket's error `code`
// (a reply too large names the limit), or no reply within `waitedMs` (code 0).
std::string serviceFailureText(int code, int waitedMs);

// ---- The availability query ------------------------------------------------------------------

// "OK" when the reply holds "Scorenet Server Response: OK" anywhere, in any letter case; "Error"
// for any other text.
std::string queryVerdict(std::string_view reply);

// The book window's members a query works on. The socket's page handler puts the reply's text in
// ServerResponse and its error handler a status in HTTPTransferStatus; the timer's action puts
// "No reply" in ServerResponse and switches the timer off.
struct QueryState {
    fw::HTTPSocket& socket;
    fw::Timer& timer; // Pages.QueryTimer: its period is the query's time-out (10 s)
    std::string& ServerResponse;
    std::string& HTTPTransferStatus;
    // When given: why the service was not found (serviceFailureText), "" when it answered or
    // its reply said something else.
    std::string* problem = nullptr;
};

// Pages.QueryASPScript: posts an empty form to `address` and waits for the reply, a socket error
// or the timer, whichever comes first; then ServerResponse holds the verdict ("OK" or "Error")
// and the timer is off. A reply with an empty page waits on for the timer. The request ends with
// the wait: a reply that comes later is dropped. A reply larger than serviceReplyMaxBytes is
// refused as it passes the limit ("Error"). While another transfer waits the query is not made
// ("Error").
void queryResultsService(QueryState& state, const std::string& address);

// ---- The submission's procedures -------------------------------------------------------------

enum class ServerAnswered { Primary, Backup, Neither };

struct ServerCheck {
    ServerAnswered answered = ServerAnswered::Neither;
    // The backup submit address when the backup server answered, else "".
    std::string backupSubmitAddress;
    // Why the primary server was not found (ResultsServiceLink::serviceProblem), when it was not.
    std::string primaryProblem;
};

// The address at which the results service is asked whether it is there, by the submission and
// by the message window alike: ModGlobal.ScorenetQueryURL, set to the book's script folder's
// "scorenet_QueryASP.asp" when empty (and kept so for the rest of the run).
const std::string& resultsQueryAddress(const ResultsServiceLink& book);

// Queries the primary server (resultsQueryAddress), then, when it does not answer, the backup
// server (ScorenetQueryURL2, built in when empty). When the backup answers, the results go to it:
// ScorenetSubmitURL := ScorenetSubmitURL2 (built in when empty), data type 1. A book window that
// closed during the primary's query asks no backup (Neither).
ServerCheck checkResultsService(ResultsServiceLink& book);

// What an instructor's submit file says; a field it leaves open is the book's own address or
// data type 0.
struct SubmitFile {
    std::optional<std::string> address;
    int dataType = 0;
};
// The first line of the text (it ends at CR, LF or CR LF): empty, no information; starting with
// "<" (a page of the server), or an address that is not http or https, data type 1; otherwise
// field 1 the address and field 2, when there is one, the data type.
SubmitFile readSubmitFile(std::string_view text);

// After the primary server answered: fetches "<ID>.ann" into the per-user folder (where the
// annotation reader looks; a failed fetch leaves the earlier file) and "<ID>.sub" into the
// Temporary folder (deleted first), from the data folder, the ID percent-encoded as one path
// segment; then settles ModGlobal.ScorenetSubmitURL (the book's own unless the submit file gives
// another) and ScorenetSubmitDataType (0 unless the file gives one; 1 when the fetch failed or
// the file is not one). An instructor ID that is not a plain file name fetches nothing, as after
// a failed fetch.
void fetchInstructorFiles(ResultsServiceLink& book);

} // namespace tracking
