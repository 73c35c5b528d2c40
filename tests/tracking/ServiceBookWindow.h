#pragma once

// The book window as the results submission and the message window see it, on a results
// service that the test runs on 127.0.0.1: the service's folders are the server's "/aspfiles/"
// and "/data/", the query is the real one on a socket and a timer of its own (as the book window
// binds its HTTPSocket1 and QueryTimer), the fetches are the real ones. A test may script the
// query's answers instead (`answers`), and sees every query address asked.

#include "tracking/ResultsService.h"

#include "book/WebBookFetch.h"
#include "framework/net/HttpSocket.h"
#include "framework/ui/Timer.h"

#include "support/LoopbackHttpServer.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace trackingtest {

class ServiceBookWindow : public tracking::ResultsServiceLink {
public:
    explicit ServiceBookWindow(const LoopbackHttpServer& server, int queryPeriodMs = 1500)
        : submitFolder(server.url("/aspfiles/")), dataFolder(server.url("/data/")) {
        socket.PageReceived = [this](const std::string&, int, const fw::HTTPHeaders&,
                                     const std::string& content) { ServerResponse = content; };
        socket.Error = [this](int code) { HTTPTransferStatus = fw::HTTPSocket::errorText(code); };
        timer.setMode(fw::Timer::kOff);
        timer.setPeriod(queryPeriodMs);
        timer.onAction = [this] {
            ServerResponse = "No reply";
            timer.setMode(fw::Timer::kOff);
        };
    }

    // Pages.QueryASPScript.
    void query(const std::string& address) {
        tracking::QueryState state{socket, timer, ServerResponse, HTTPTransferStatus,
                                   &ServiceProblem};
        tracking::queryResultsService(state, address);
    }

    bool serviceAnswers(const std::string& queryAddress) override {
        queries.push_back(queryAddress);
        if (!answers.empty()) {
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        }
        query(queryAddress);
        return ServerResponse == "OK";
    }
    std::string serviceProblem() const override { return ServiceProblem; }
    std::string scorenetSubmitFolder() const override { return submitFolder; }
    std::string scorenetDataFolder() const override { return dataFolder; }
    bool fetchServiceFile(const std::string& address, const fw::FolderItem& target) override {
        fetched.push_back(address);
        return book::fetchWebFileInto(fetch, address, target) == book::WebFetchResult::Fetched;
    }
    int currentPage() const override { return curPage; }
    int frontMatterPages() const override { return fmPages; }
    void messageWindowClosed() override { ++messageWindowCloses; }
    tools::BookWindowView* bookWindowView() override { return bookView; }

    std::string submitFolder, dataFolder;
    int curPage = 12, fmPages = 10;
    int messageWindowCloses = 0;
    // The book window the windows stand over: none unless a test gives one.
    tools::BookWindowView* bookView = nullptr;
    // Scripted answers of the query, used first; then the real query.
    std::deque<bool> answers;
    std::vector<std::string> queries, fetched;

    fw::HTTPSocket socket;
    fw::Timer timer;
    std::string ServerResponse, HTTPTransferStatus, ServiceProblem;

    std::string WebFile, FetchStatus;
    bool StopWebDownload = false, SWFNotFound = false;
    std::optional<fw::FolderItem> CurDownLoadFile;
    book::WebFetchState fetch{WebFile, FetchStatus, StopWebDownload, SWFNotFound, CurDownLoadFile};
};

} // namespace trackingtest
