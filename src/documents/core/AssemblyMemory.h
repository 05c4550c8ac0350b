#pragma once

#include <QString>
#include <QStringList>

// What the user chose the last time a proposal was assembled from one
// palette folder, kept in the program's settings.
class AssemblyMemory
{
public:
    QStringList order;
    QStringList unchecked;
    QString title;
    bool titlePage = false;
    bool tableOfContents = false;

    bool operator==(const AssemblyMemory &) const = default;

    // Nothing remembered: empty lists, no title.
    static AssemblyMemory load(const QString &paletteFolder);
    // False, with the message, when the settings could not be written.
    bool save(const QString &paletteFolder, QString *error = nullptr) const;

private:
    static QString groupOf(const QString &paletteFolder);
};
