#include "FontDatabaseLoader.h"

#include <QFontDatabase>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>

FontDatabaseLoader::FontDatabaseLoader()
{
    // The desktop's font database object is made here, on the thread that
    // owns the toolkit, before the other thread fills it.
    if (QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration()) {
        if (integration->fontDatabase())
            m_thread = std::thread([] { QFontDatabase::families(); });
    }
}

FontDatabaseLoader::~FontDatabaseLoader()
{
    if (m_thread.joinable())
        m_thread.join();
}
