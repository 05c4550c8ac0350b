#pragma once

struct WindowContext;

// Assemble Proposal...: the choice of palette entries, remembered for the
// palette folder, then one new document of them.
class AssembleCommand
{
public:
    explicit AssembleCommand(const WindowContext &context);

    void run();

    static constexpr const char *defaultTitle = "Grant Proposal";

private:
    const WindowContext &m_context;
};
