#include "WindowFixture.h"

#include "platform/HunspellChecker.h"

#include <QStandardPaths>

namespace {

// Settings go to a test folder, never to the user's own; called first.
QString testFolder(const QTemporaryDir &dir)
{
    QStandardPaths::setTestModeEnabled(true);
    return dir.path();
}

} // namespace

WindowFixture::WindowFixture()
    : m_folders(testFolder(m_dir))
    , m_recovery(m_folders.userFolder())
    , m_spelling(std::make_unique<HunspellChecker>(),
                 m_dir.filePath(QStringLiteral("Settings.ini")))
    , m_area(new QMdiArea(&m_frame))
    , m_windows(m_frame, *m_area)
    , m_documents(m_context)
    , m_context { m_desktop, m_menu,      m_folders,  m_spelling,
                  m_windows, m_documents, m_recovery, m_palette }
    , m_palette(m_desktop, m_windows, m_documents)
{
    m_frame.setCentralWidget(m_area);
    m_frame.resize(1024, 768);
    m_frame.show();
    m_documents.setUp();
}

WindowFixture::~WindowFixture()
{
    // The windows go before the services they were built with.
    const QList<Window *> open = m_windows.windows();
    qDeleteAll(open);
}
