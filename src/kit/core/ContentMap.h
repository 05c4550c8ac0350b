#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One Components, Background or Notes command: which text it shows, in which
// kind of window and under which title.
struct ContentItem
{
    enum Shape { ReadOnlyText, Background, Notes, Table };

    QString command;
    Shape shape = ReadOnlyText;
    QString kind; // read-only texts: Guideline, Example or Outline
    QString component; // read-only texts and tables: the file name
    QString group; // background
    QString topic; // background; empty for the budget
    QString tableTitle; // tables
    QString columnWidths; // tables
    int windowWidth = 0; // tables; 0 keeps the design width

    QString title() const;
    // The folder inside "Data Files" and the files the command reads there.
    QString folder() const;
    QStringList files() const;
};

// The command-to-content map of the content library, and the paths inside it.
class ContentMap
{
public:
    static const QList<ContentItem> &items();
    // Ignores case, like every command name; nullptr for other commands.
    static const ContentItem *find(const QString &command);

    static QString staticTitle(const QString &kind, const QString &component);
    static QString backgroundFolder(const QString &group, const QString &topic);
    static QString backgroundTitle(const QString &group, const QString &topic);
    // holder + "/Data Files/" + folder + "/" + name, where holder is the
    // folder that holds a "Data Files".
    static QString contentPath(const QString &holder, const QString &folder, const QString &name);
};
