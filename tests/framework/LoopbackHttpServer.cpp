/*
 * Answers HTTP requests on the loopback address from the Qt event loop, so a test has to keep
 * events running to get its reply. The constructor's handlers gather the bytes of a connection
 * until head and body are complete, then pass the parsed request to serve(), which counts it by
 * path and picks the behaviour. Ordinary replies are put together by response() and end with the
 * connection closing, while a few paths hold, cut short or abort the connection instead.
 */
#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace {

QByteArray response(int status, const QByteArray& reason, const QByteArray& body,
                    const QByteArray& extraHeaders = {}) {
    // Each entry in extraHeaders must bring its own "\r\n", since the Connection line is appended
    // directly behind it.
    return "HTTP/1.0 " + QByteArray::number(status) + " " + reason + "\r\n" +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders +
           "Connection: close\r\n\r\n" + body;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    // Port 0 lets the system pick a free port, so port() and url() are meaningful only after this
    // call.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // One readyRead may bring just part of a request, so the bytes are kept in a buffer
            // that lives as long as the connection's handler.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
                if (headEnd < 0)
                    return;
                const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
                // Splitting at '\n' leaves a '\r' on the line, which trimmed() removes.
                const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
                qsizetype length = 0;
                QByteArray contentType;
                for (const QByteArray& line : lines.mid(1)) {
                    const qsizetype colon = line.indexOf(':');
                    const QByteArray name = line.left(colon).trimmed().toLower();
                    const QByteArray value = line.mid(colon + 1).trimmed();
                    if (name == "content-length")
                        length = value.toLongLong();
                    else if (name == "content-type")
                        contentType = value;
                }
                // The 4 is the blank line's "\r\n\r\n": with headEnd 60 and a Content-Length of 5,
                // nothing is served until 69 bytes are there. Without that header, length stays 0
                // and the head alone is enough.
                if (buffer->size() < headEnd + 4 + length)
                    return;
                const QByteArray body = buffer->mid(headEnd + 4, length);
                buffer->clear();
                serve(socket, requestLine.value(0), QString::fromUtf8(requestLine.value(1)),
                      contentType, body);
            });
        }
    });
}

QString LoopbackHttpServer::url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QByteArray LoopbackHttpServer::binaryBody() {
    QByteArray body;
    // 7 and 256 share no factor, so all 256 byte values occur before the pattern repeats: 0, 7,
    // 14, up to 252 at i = 36, then 3.
    for (int i = 0; i < 3000; ++i)
        body += static_cast<char>((i * 7) % 256);
    return body;
}

void LoopbackHttpServer::serve(QTcpSocket* socket, const QByteArray& method, const QString& path,
                               const QByteArray& contentType, const QByteArray& body) {
    served_[path] += 1;
    QByteArray answer;
    if (path == "/binary") {
        answer = response(200, "OK", binaryBody(), "Content-Type: application/octet-stream\r\n");
    } else if (path == "/forbidden") {
        answer = response(403, "Forbidden", "forbidden");
    } else if (path == "/broken") {
        answer = response(500, "Internal Server Error", "broken");
    } else if (path == "/moved") {
        answer = response(302, "Found", "moved", "Location: " + url("/binary").toUtf8() + "\r\n");
    } else if (path == "/stall") {
        // The request is already counted and the socket stays open, so the client has to give up
        // by itself.
        return;
    } else if (path == "/reset") {
        socket->abort();
        return;
    } else if (path == "/truncated") {
        socket->write("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789");
        socket->flush();
        socket->disconnectFromHost();
        return;
    } else if (path == "/garbage") {
        answer = "this is not a reply\r\n\r\n";
    } else if (path == "/echo" && method == "POST") {
        lastEcho_ = body;
        answer = response(200, "OK", body, "X-Echo-Type: " + contentType + "\r\n");
    } else if (path == "/form") {
        answer = response(200, "OK",
                          "<html><head><title>Form page</title></head><body>"
                          "<form id='f' method='post' action='/echo'>"
                          "<input type='text' name='Instructor_Email' value='a b@c.org'>"
                          "<input type='hidden' name='Message' value='x&y=z'>"
                          "</form></body></html>",
                          "Content-Type: text/html\r\n");
    } else {
        answer = response(404, "Not Found", "missing");
    }
    socket->write(answer);
    // Closing waits until the pending bytes are written, so the answer is not cut off.
    socket->disconnectFromHost();
}
