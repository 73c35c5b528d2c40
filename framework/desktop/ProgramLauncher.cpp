/*
 * Checks the program and folder, then starts a detached process; true means it started, not that
 * it succeeded. Each argument stays one list entry, so spaces and quotes need no escaping.
 */
#include "framework/desktop/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace fw {

bool ProgramLauncher::launch(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder) {
    const QFileInfo file(QString::fromStdString(program));
    // An absolute path is required, so PATH is not searched.
    if (program.empty() || !file.isAbsolute() || !file.isFile() || !file.isExecutable())
        return false;
    QStringList argv;
    for (const std::string& argument : arguments)
        argv << QString::fromStdString(argument);
    const QString folder = QString::fromStdString(workingFolder);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return false;
    return QProcess::startDetached(file.absoluteFilePath(), argv, folder);
}

} // namespace fw
