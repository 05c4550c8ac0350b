#pragma once

// The wording of a proposal's details, and each one's access key, in every
// dialog that asks for them.
class DetailCaptions
{
public:
    static constexpr const char *funder = "&Funder";
    static constexpr const char *program = "&Program";
    static constexpr const char *amount = "&Amount requested";
    static constexpr const char *applicant = "Appl&icant";
    static constexpr const char *projectPeriod = "Pro&ject period";
    static constexpr const char *contactName = "&Contact";
    static constexpr const char *contactTitle = "Contact's tit&le";
    static constexpr const char *contactPhone = "Telep&hone";
    static constexpr const char *contactEmail = "E-&mail";
};
