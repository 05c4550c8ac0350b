#pragma once

#include <thread>

// Reads the desktop's font list on a thread of its own while the program
// builds its first windows. Reading it is the longest step of starting up;
// the toolkit would read it when the first text is measured, and waits there
// for this thread instead.
class FontDatabaseLoader
{
public:
    FontDatabaseLoader();
    ~FontDatabaseLoader();

    FontDatabaseLoader(const FontDatabaseLoader &) = delete;
    FontDatabaseLoader &operator=(const FontDatabaseLoader &) = delete;

private:
    std::thread m_thread;
};
