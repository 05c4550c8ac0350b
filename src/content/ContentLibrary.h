#pragma once

#include "kit/core/CommandTarget.h"

#include <QObject>

struct ContentItem;
struct WindowContext;

// The content library: the Components, Background and Notes commands and
// the windows that show their texts.
class ContentLibrary : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    explicit ContentLibrary(const WindowContext &context);

    // Paths inside "Data Files" (ContentFolders), empty (after a beep) when
    // the program's folder cannot be found.
    QString getTextFile(const QString &folder, const QString &name);
    QString putTextFile(const QString &folder, const QString &name);
    void showStaticWindow(const QString &kind, const QString &component);
    void showSplitTextWindow(const QString &group, const QString &topic);
    void showNotes();
    void showExampleTable(const ContentItem &item);

    void enableMenuItems(MenuModel &menu) override;

private:
    const WindowContext &m_context;
};
