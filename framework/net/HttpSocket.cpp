#include "framework/net/HttpSocket.h"

#include "framework/files/AtomicFile.h"
#include "framework/private/LooseControl.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

constexpr int DefaultTimeoutMs = 30000;
// How far the network layer may read ahead of the socket.
constexpr qint64 ReadAheadBytes = 256 * 1024;
// The most a reply into memory may hold when the socket's owner sets no limit.
constexpr std::int64_t DefaultMemoryLimit = 16ll * 1024 * 1024;

// The body of a POST, read once: the network layer cannot rewind it, so a request whose reply
// breaks off or is not HTTP fails rather than going out again (a form is sent once).
class OnceOnlyBody : public QIODevice {
public:
    OnceOnlyBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return bytes_.size() - offset_; }
    bool atEnd() const override { return offset_ >= bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (offset_ >= bytes_.size())
            return -1;
        const qint64 n = std::min(maxSize, bytes_.size() - offset_);
        std::memcpy(data, bytes_.constData() + offset_, static_cast<std::size_t>(n));
        offset_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 offset_ = 0;
};

// A failure below HTTP: the reply, if any, is incomplete and its status means nothing.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    if (error == QNetworkReply::NoError)
        return false;
    // Connection (1-99) and proxy (101-199) errors, and replies the protocol layer could not
    // read to their end. Content (2xx) and server (4xx) errors come with a complete reply.
    // A POST the peer answered with a reset or with something other than HTTP ends in
    // ContentReSendError, as its body is never sent a second time.
    return error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure ||
           error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ContentReSendError;
}

int errorCodeFor(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return HTTPSocketError::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        return HTTPSocketError::ConnectionLost;
    case QNetworkReply::HostNotFoundError:
        return HTTPSocketError::HostNotFound;
    case QNetworkReply::TimeoutError:
        return HTTPSocketError::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return HTTPSocketError::SecureChannelFailed;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return HTTPSocketError::ProtocolError;
    default:
        return HTTPSocketError::NetworkFailure;
    }
}

HTTPHeaders headersOf(const QNetworkReply& reply) {
    HTTPHeaders headers;
    for (const auto& [name, value] : reply.rawHeaderPairs())
        headers.emplace_back(name.toStdString(), value.toStdString());
    return headers;
}

} // namespace

struct HTTPSocket::Impl {
    enum class Delivery { File, Memory };

    explicit Impl(HTTPSocket& owner) : owner(owner) {
        idleTimer.setSingleShot(true);
        QObject::connect(&idleTimer, &QTimer::timeout, [this] { fail(HTTPSocketError::TimedOut); });
    }

    ~Impl() { abandon(); }

    void start(const std::string& address, QByteArray verb, Delivery how,
               const std::string& file = {}, const std::string& within = {}, QByteArray body = {});
    void abandon();
    void fail(int code);
    // A download that was not kept: `why` is what DownloadProblem gives.
    void fileFailed(int code, std::string why);
    void failLater(int code);
    void receive();
    void finish();
    bool announcedTooLarge() const;
    // The limit on this reply: the socket's, else, for a reply into memory, the default one.
    std::int64_t limit() const;

    HTTPSocket& owner;
    QNetworkAccessManager manager;
    QTimer idleTimer;
    int timeoutMs = DefaultTimeoutMs;
    std::int64_t maxBytes = 0;
    FormFields form;

    // Receiver of the running request's signals; lives as long as the socket.
    QObject anchor;
    // Counts requests, so a failure queued for an abandoned request is dropped.
    std::uint64_t generation = 0;
    bool busy = false;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<AtomicFile> target;
    // Why the last download into a file was not kept (DownloadProblem).
    std::string downloadProblem;
    std::string url;
    std::string targetPath;
    Delivery delivery = Delivery::Memory;
    QByteArray content;
    std::int64_t received = 0;
};

void HTTPSocket::Impl::abandon() {
    idleTimer.stop();
    ++generation;
    busy = false;
    if (reply) {
        QNetworkReply* old = reply;
        reply = nullptr;
        QObject::disconnect(old, nullptr, &anchor, nullptr);
        old->abort();
        old->deleteLater();
    }
    if (target) {
        target->discard();
        target.reset();
    }
    content.clear();
    received = 0;
}

void HTTPSocket::Impl::fail(int code) {
    abandon();
    owner.raise(owner.Error, code);
}

void HTTPSocket::Impl::fileFailed(int code, std::string why) {
    downloadProblem = std::move(why);
    fail(code);
}

void HTTPSocket::Impl::failLater(int code) {
    QTimer::singleShot(0, &anchor, [this, code, request = generation] {
        if (request == generation)
            fail(code);
    });
}

void HTTPSocket::Impl::start(const std::string& address, QByteArray verb, Delivery how,
                             const std::string& file, const std::string& within, QByteArray body) {
    abandon();
    busy = true;
    url = address;
    targetPath = file;
    delivery = how;
    downloadProblem.clear();

    const QUrl qurl(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = qurl.scheme().toLower();
    if (!qurl.isValid() || qurl.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        failLater(HTTPSocketError::InvalidRequest);
        return;
    }
    if (how == Delivery::File) {
        target = std::make_unique<AtomicFile>();
        if (file.empty() || !target->open(file, TemporaryName::Fresh, within)) {
            downloadProblem =
                file.empty() ? "No file was named for the download." : target->error();
            target.reset();
            failLater(HTTPSocketError::FileError);
            return;
        }
    }

    QNetworkRequest request(qurl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The bytes on the wire are the bytes of the file, so progress totals add up.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setHeader(QNetworkRequest::UserAgentHeader, "MacTesselReader");

    if (verb == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // The connection ends with the reply: no later POST goes out on a connection the server
        // closed meanwhile, which would call for its body a second time.
        request.setRawHeader("Connection", "close");
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* once = new OnceOnlyBody(std::move(body), nullptr);
        reply = manager.post(request, once);
        once->setParent(reply);
    } else {
        reply = manager.get(request);
    }
    // The network layer reads ahead of the socket by this much at the most (it throttles the
    // transfer meanwhile), so a reply without end never piles up unread.
    reply->setReadBufferSize(ReadAheadBytes);
    QObject* context = &anchor;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, context, [this] {
        if (announcedTooLarge())
            fail(HTTPSocketError::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, context, [this] { receive(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, context,
                     [this] { idleTimer.start(timeoutMs); });
    QObject::connect(reply, &QNetworkReply::finished, context, [this] { finish(); });
    idleTimer.start(timeoutMs);
}

std::int64_t HTTPSocket::Impl::limit() const {
    if (maxBytes > 0)
        return maxBytes;
    return delivery == Delivery::Memory ? DefaultMemoryLimit : 0;
}

bool HTTPSocket::Impl::announcedTooLarge() const {
    if (!reply || limit() <= 0)
        return false;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && length.toLongLong() > limit();
}

void HTTPSocket::Impl::receive() {
    if (!reply)
        return;
    idleTimer.start(timeoutMs);
    if (announcedTooLarge()) {
        fail(HTTPSocketError::TooLarge);
        return;
    }
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty())
        return;
    if (limit() > 0 && received + chunk.size() > limit()) {
        fail(HTTPSocketError::TooLarge);
        return;
    }
    received += chunk.size();
    if (delivery == Delivery::File) {
        if (!target->write(std::string_view(chunk.constData(), std::size_t(chunk.size())))) {
            fileFailed(HTTPSocketError::FileError, target->error());
            return;
        }
    } else {
        content += chunk;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const std::int64_t total = length.isValid() ? length.toLongLong() : -1;
    // The handler may start another request: nothing of this one is touched afterwards.
    owner.raise(owner.ReceiveProgress, received, total, chunk.toStdString());
}

void HTTPSocket::Impl::finish() {
    if (!reply)
        return;
    QNetworkReply* done = reply;
    const QNetworkReply::NetworkError error = done->error();
    const QVariant statusAttribute = done->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::NoError || !isTransportFailure(error)) {
        receive(); // whatever arrived with the end of the reply
        if (reply != done)
            return; // failed while writing, or a progress handler started another request
    }
    if (!statusAttribute.isValid() || isTransportFailure(error)) {
        fail(error == QNetworkReply::NoError ? HTTPSocketError::ProtocolError
                                             : errorCodeFor(error));
        return;
    }
    const int status = statusAttribute.toInt();
    const HTTPHeaders headers = headersOf(*done);
    const std::string address = url;
    if (delivery == Delivery::File) {
        const std::string file = targetPath;
        if (status == 200) {
            if (!target->flush()) {
                fileFailed(HTTPSocketError::FileError, target->error());
                return;
            }
            // The check may run the event loop: nothing of this request is used after it
            // unless it is still the running one.
            const std::uint64_t request = generation;
            const std::string refusal =
                owner.CheckReceivedFile ? owner.CheckReceivedFile(target->temporaryPath()) : "";
            if (request != generation || !target)
                return;
            if (!refusal.empty()) {
                fileFailed(HTTPSocketError::Unusable, refusal);
                return;
            }
            if (!target->commit()) {
                fileFailed(HTTPSocketError::FileError, target->error());
                return;
            }
            target.reset();
        }
        abandon();
        owner.raise(owner.DownloadComplete, address, status, headers, file);
    } else {
        const std::string page = content.toStdString();
        abandon();
        owner.raise(owner.PageReceived, address, status, headers, page);
    }
}

HTTPSocket::HTTPSocket() : Control("HTTPSocket"), impl_(std::make_unique<Impl>(*this)) {}

HTTPSocket::~HTTPSocket() = default;

void HTTPSocket::Get(const std::string& url, const std::string& file) {
    impl_->start(url, "GET", Impl::Delivery::File, file);
}

void HTTPSocket::Get(const std::string& url, const std::string& file, const std::string& within) {
    impl_->start(url, "GET", Impl::Delivery::File, file, within);
}

void HTTPSocket::Get(const std::string& url) {
    impl_->start(url, "GET", Impl::Delivery::Memory);
}

void HTTPSocket::SetFormData(FormFields fields) {
    impl_->form = std::move(fields);
}

void HTTPSocket::Post(const std::string& url) {
    impl_->start(url, "POST", Impl::Delivery::Memory, {}, {},
                 QByteArray::fromStdString(EncodeFormBody(impl_->form)));
}

bool HTTPSocket::IsConnected() const {
    return impl_->busy;
}

void HTTPSocket::Disconnect() {
    impl_->abandon();
}

void HTTPSocket::Purge() {
    impl_->abandon();
}

void HTTPSocket::Close() {
    impl_->abandon();
}

const std::string& HTTPSocket::DownloadProblem() const {
    return impl_->downloadProblem;
}

bool HTTPSocket::eventsAllowed() const {
    return detail::looseControlEventsAllowed(window());
}

void HTTPSocket::windowClosed() {
    impl_->abandon();
}

int HTTPSocket::Timeout() const {
    return impl_->timeoutMs;
}

std::int64_t HTTPSocket::MaxBytes() const {
    return impl_->maxBytes;
}

void HTTPSocket::setMaxBytes(std::int64_t bytes) {
    impl_->maxBytes = bytes > 0 ? bytes : 0;
}

void HTTPSocket::setTimeout(int milliseconds) {
    impl_->timeoutMs = milliseconds > 0 ? milliseconds : DefaultTimeoutMs;
}

std::string HTTPSocket::statusText(int httpStatus) {
    switch (httpStatus) {
    case 200:
        return "OK";
    case 404:
        return "404";
    case 403:
        return "Path error";
    default:
        return "HTTP " + std::to_string(httpStatus);
    }
}

std::string HTTPSocket::errorText(int errorCode) {
    return "Socket Error: " + std::to_string(errorCode);
}

std::string HTTPSocket::errorMeaning(int errorCode) {
    switch (errorCode) {
    case HTTPSocketError::NetworkFailure:
        return "the network failed";
    case HTTPSocketError::ConnectionLost:
        return "the connection was lost";
    case HTTPSocketError::HostNotFound:
        return "the server's name was not found";
    case HTTPSocketError::ConnectionRefused:
        return "the server refused the connection";
    case HTTPSocketError::SecureChannelFailed:
        return "the secure connection failed";
    case HTTPSocketError::InvalidRequest:
        return "the request was refused: the address is not a web address";
    case HTTPSocketError::TooLarge:
        return "the file is larger than the program takes";
    case HTTPSocketError::FileError:
        return "the file could not be written";
    case HTTPSocketError::TimedOut:
        return "the server did not answer in time";
    case HTTPSocketError::ProtocolError:
        return "the server's answer was not a web reply";
    case HTTPSocketError::Unusable:
        return "the reply is not what the file must be";
    default:
        return {};
    }
}

} // namespace fw
