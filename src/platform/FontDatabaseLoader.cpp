#include "FontDatabaseLoader.h"

#include <QFontDatabase>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>

#include <system_error>

FontDatabaseLoader::FontDatabaseLoader()
{
    // The desktop's font database object is made here, on the thread that
    // owns the toolkit, before the other thread fills it.
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    if (!integration || !integration->fontDatabase())
        return;
    try {
        m_thread = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error &) {
        // Without a thread to spare the toolkit reads the list when it needs it.
    }
}

FontDatabaseLoader::~FontDatabaseLoader()
{
    if (m_thread.joinable())
        m_thread.join();
}
