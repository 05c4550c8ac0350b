#pragma once

#include <QtGlobal>

#include <system_error>
#include <thread>

// A pass over a large text in two halves at once, the second on a thread of
// its own: a pass over megabytes waits on memory, and two cores fetch nearly
// twice as much. When no thread can be started, both halves run here.
class TwoHalves
{
public:
    // Below this many bytes or units one pass here is as quick.
    static constexpr qsizetype minimumSize = 1 << 20;

    template<typename First, typename Second> static void run(First &&first, Second &&second)
    {
        std::thread worker;
        try {
            worker = std::thread([&second] { second(); });
        } catch (const std::system_error &) {
            first();
            second();
            return;
        }
        first();
        worker.join();
    }
};
