#pragma once

#include "ScriptedDesktop.h"
#include "app/App.h"
#include "kit/WindowManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

// An application object over a scripted desktop and a fresh program folder,
// with its main frame shown on the offscreen platform. Installed, the user's
// "Data Files" is in "user" and the shipped one in "shipped" of that folder.
class AppFixture
{
public:
    enum class Layout { Portable, Installed };

    explicit AppFixture(Layout layout = Layout::Portable);
    // A portable program in a folder that outlives the fixture, as a
    // program started again on the same folder finds it.
    explicit AppFixture(const QString &folder);
    ~AppFixture();

    App &app() { return *m_app; }
    ScriptedDesktop &desktop() { return m_desktop; }
    QString folder() const { return m_folder; }
    QString path(const QString &relative) const { return QDir(m_folder).filePath(relative); }

    // Refreshes the menus as before a menu opens and chooses the item the
    // way the user does: a disabled item does nothing. False when disabled.
    bool choose(const QString &name, int index = -1);
    bool isEnabled(const QString &name);

private:
    ContentFolders folders(Layout layout) const;

    QTemporaryDir m_dir;
    QString m_folder;
    ScriptedDesktop m_desktop;
    std::unique_ptr<App> m_app;
};
