/*
 * Gives a test a uniquely named temporary directory that lasts as long as its ScratchFolder
 * object, and moves raw bytes to and from files.
 */
#pragma once

// A private folder per test, removed afterwards, and small helpers to put bytes in files.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace fwtest {

class ScratchFolder {
public:
    ScratchFolder() : dir_(QDir::tempPath() + "/fwtest-XXXXXX") {}
    std::string path() const { return dir_.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }

    std::string put(const std::string& name, const std::string& bytes) const {
        QFile out(QString::fromStdString(file(name)));
        // WriteOnly empties an existing file, so a second put() under the same name replaces the
        // contents.
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file(name);
    }

private:
    QTemporaryDir dir_;
};

inline std::string bytesOf(const std::string& path) {
    QFile in(QString::fromStdString(path));
    if (!in.open(QIODevice::ReadOnly))
        return "<missing>";
    const QByteArray data = in.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

} // namespace fwtest
