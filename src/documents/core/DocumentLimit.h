#pragma once

// The most words or characters a funder allows for an answer.
struct DocumentLimit
{
    enum Unit { Words, Characters };

    int count = 0; // 0: no limit
    Unit unit = Words;

    bool isSet() const { return count > 0; }
    bool operator==(const DocumentLimit &other) const = default;
};
