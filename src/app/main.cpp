#include "App.h"
#include "TessalyApplication.h"
#include "kit/core/ContentFolders.h"
#include "platform/QtDesktop.h"

#include <QStandardPaths>

#include <csignal>

int main(int argc, char **argv)
{
    // Before the toolkit writes its first cache file: past a file-size limit
    // a write fails and is told, and does not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    TessalyApplication application(argc, argv);
    // Lets the desktop match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSALY_APP_ID));
    QtDesktop desktop;
    const ContentFolders folders
        = ContentFolders::locate(QCoreApplication::applicationDirPath(),
                                 QStringLiteral(TESSALY_SHIPPED_CONTENT),
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    App app(desktop, folders);
    QObject::connect(
        &app, &App::quitRequested, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    app.start();
    return application.exec();
}
