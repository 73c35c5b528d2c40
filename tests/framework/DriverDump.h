#pragma once

// Reading the dump a test-driver script writes: the whole JSON document, and one control of a
// window in it.

#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline QJsonObject readJson(const std::string& path) {
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    return QJsonDocument::fromJson(QByteArray::fromStdString(readFileBytes(path))).object();
}

inline QJsonObject controlIn(const QJsonObject& dump, const QString& window, const QString& name,
                             int index = -1) {
    for (const auto w : dump["windows"].toArray())
        if (w.toObject()["class"].toString() == window)
            for (const auto c : w.toObject()["controls"].toArray())
                if (c.toObject()["name"].toString() == name &&
                    c.toObject()["index"].toInt() == index)
                    return c.toObject();
    return {};
}
