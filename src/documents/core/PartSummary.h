#pragma once

#include "DocumentLimit.h"

#include <QDateTime>
#include <QString>
#include <optional>

// What the overview shows of one palette entry: its kind, its counts against
// its funder's limit, when it last changed and, for a budget, the total it
// requests.
class PartSummary
{
public:
    QString name;
    bool budget = false;
    int words = 0;
    int characters = 0; // spaces included, a line end counting one
    DocumentLimit limit;
    QDateTime changed;
    std::optional<double> requested; // a budget's total requested, when it has one
    QString problem; // why the entry could not be read; empty when it could

    // Reads the entry's file (text as the document window counts it).
    static PartSummary of(const QString &name, const QString &file, const DocumentLimit &limit);
    // The same from a text already read.
    static PartSummary ofText(const QString &name, const QString &text, const DocumentLimit &limit);

    // How far past its limit the part is; 0 when within it or without one.
    int over() const;
    // "1,480 words", "110 of 100 words, 10 over", "1,480 of 1,500 characters".
    QString countText() const;

    // The total requested of a budget file's text: column B of the row
    // labelled "Total requested" (or any label with both words), else of
    // the row labelled "Total". None when the sheet has neither.
    static std::optional<double> requestedTotal(const QString &budgetText);
};
