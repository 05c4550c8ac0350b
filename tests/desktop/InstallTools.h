/*
 * Helpers for the install and package tests: running an outside program with its output captured,
 * and listing the files of a folder tree so that two trees can be compared as string lists.
 */
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStringList>

// Runs a program to its end; false, with what it printed, unless it exits 0.
inline bool runTool(const QString &program,
                    const QStringList &arguments,
                    QString *output,
                    const QString &workingFolder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // A program that can't be started, or still runs after 90 seconds, gives false here; the
    // destructor of QProcess then kills one left running.
    const bool finished = process.waitForFinished(90000);
    *output = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n')
        + QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The files below a folder, relative to it, sorted.
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Folders are not listed, so an empty one leaves no trace in the result.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

inline QString builtContent()
{
    return QStringLiteral(TESSALY_BUILD_DIR "/content/Data Files");
}
