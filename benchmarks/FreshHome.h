#pragma once

#include <QFile>
#include <QTemporaryDir>

// Every run starts from no settings at all, in a home folder of its own
// that goes at exit: settings kept from earlier runs grow and slow what
// reads them. The caches stay where they were, as on a user's machine. The
// programs a benchmark starts share its home.
class FreshHome
{
public:
    FreshHome()
    {
        if (qEnvironmentVariableIsEmpty("XDG_CACHE_HOME"))
            qputenv("XDG_CACHE_HOME", qgetenv("HOME") + "/.cache");
        if (!m_home.isValid())
            return;
        const QByteArray home = QFile::encodeName(m_home.path());
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
    }
    bool isValid() const { return m_home.isValid(); }

private:
    QTemporaryDir m_home;
};
