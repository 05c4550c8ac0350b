#include "FontConfigLoader.h"

#include <QtCore/private/qcoreapplication_p.h>

#include <fontconfig/fontconfig.h>
#include <system_error>

FontConfigLoader::FontConfigLoader()
{
    // The program's locale is set, as the application object would set it,
    // before the other thread reads numbers from the configuration's files.
    QCoreApplicationPrivate::initLocale();
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // Without a thread to spare the toolkit reads it when it needs it.
    }
}

FontConfigLoader::~FontConfigLoader()
{
    wait();
}

void FontConfigLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
