#pragma once

#include <QStringList>

// A dictionary of the desktop. Without one installed, every word passes.
class SpellChecker
{
public:
    virtual ~SpellChecker() = default;

    virtual bool isAvailable() const = 0;
    virtual bool isCorrect(const QString &word) = 0;
    virtual QStringList suggestions(const QString &word) = 0;
};
