#pragma once

// A small HTTP/1.0 server on 127.0.0.1 for the network tests. Each path has a fixed behaviour:
//   /binary     200 with binaryBody()            /forbidden  403        /missing  404
//   /broken     500                              /moved      302 to /binary
//   /stall      reads the request, never answers /reset      closes the connection at once
//   /truncated  promises 1000 bytes, sends 10, closes
//   /garbage    answers text that is not HTTP    /echo       200 with the request body,
//                                                            content type in "X-Echo-Type"
//   /form       an HTML page with a form posting to /echo, title "Form page"
// Every other path gets 404. Served requests are counted by path.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

class LoopbackHttpServer {
public:
    LoopbackHttpServer();

    quint16 port() const { return server_.serverPort(); }
    QString url(const QString& path) const;
    static QByteArray binaryBody();
    int requestsFor(const QString& path) const { return served_.value(path); }
    // The last request body received by /echo.
    QByteArray lastEcho() const { return lastEcho_; }

private:
    void serve(class QTcpSocket* socket, const QByteArray& method, const QString& path,
               const QByteArray& contentType, const QByteArray& body);

    QTcpServer server_;
    QHash<QString, int> served_;
    QByteArray lastEcho_;
};
