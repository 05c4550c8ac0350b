#pragma once

#include <thread>

// Reads the desktop's font configuration on a thread of its own while the
// program sets up the application object and its first windows. Reading it
// is the longest step of starting up; the toolkit reads it when the first
// text is measured, and finds it read by then. Made before the application
// object, waited for before the first text is measured: a toolkit that
// came first would read it a second time.
class FontConfigLoader
{
public:
    FontConfigLoader();
    ~FontConfigLoader();

    FontConfigLoader(const FontConfigLoader &) = delete;
    FontConfigLoader &operator=(const FontConfigLoader &) = delete;

    void wait();

private:
    std::thread m_thread;
};
