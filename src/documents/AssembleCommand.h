#pragma once

class App;

// Assemble Proposal...: the choice of palette entries, remembered for the
// palette folder, then one new document of them.
class AssembleCommand
{
public:
    explicit AssembleCommand(App &app);

    void run();

    static constexpr const char *defaultTitle = "Grant Proposal";

private:
    App &m_app;
};
