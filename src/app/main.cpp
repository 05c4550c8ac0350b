#include "App.h"
#include "SingleInstance.h"
#include "TessalyApplication.h"
#include "kit/core/ContentFolders.h"
#include "platform/FontConfigLoader.h"
#include "platform/QtDesktop.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>

int main(int argc, char **argv)
{
    // Before the toolkit writes its first cache file: past a file-size limit
    // a write fails and is told, and does not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    FontConfigLoader fonts;
    TessalyApplication application(argc, argv);
    // Lets the desktop match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSALY_APP_ID));
    QtDesktop desktop;
    const ContentFolders folders
        = ContentFolders::locate(QCoreApplication::applicationDirPath(),
                                 QStringLiteral(TESSALY_SHIPPED_CONTENT),
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // `tessaly FILE...`: the files to open, as the desktop hands them over.
    QStringList files;
    for (const QString &argument : application.arguments().mid(1))
        files.append(QFileInfo(argument).absoluteFilePath());

    // Two programs on one folder would write over each other's files.
    SingleInstance instance(folders.userFolder());
    if (!instance.claim()) {
        if (instance.handOver(files))
            return 0;
        fonts.wait();
        desktop.message(nullptr,
                        QStringLiteral("Tessaly is already running on \u201C%1\u201D but does not "
                                       "answer. Close it, then start Tessaly again.")
                            .arg(folders.userFolder() + QStringLiteral("/Data Files")));
        return 1;
    }
    App app(desktop, folders);
    QObject::connect(&instance,
                     &SingleInstance::filesHandedOver,
                     &app.documents(),
                     &DocumentsRegistrar::openFiles);
    QObject::connect(
        &app, &App::quitRequested, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    // The start-up document measures the first text.
    fonts.wait();
    app.start(files);
    return application.exec();
}
