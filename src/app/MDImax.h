#pragma once

// Maximizes the frontmost window of the program; at start-up that is the
// main frame.
class MDImax
{
public:
    static int maximizeMDI();
};
