#include "App.h"
#include "TessalyApplication.h"
#include "platform/QtDesktop.h"

int main(int argc, char **argv)
{
    TessalyApplication application(argc, argv);
    QtDesktop desktop;
    App app(desktop, QCoreApplication::applicationDirPath());
    QObject::connect(
        &app, &App::quitRequested, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    app.start();
    return application.exec();
}
