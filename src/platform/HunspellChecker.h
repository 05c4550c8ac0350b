#pragma once

#include "SpellChecker.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>

class Hunspell;

// The dictionary that office suites use, read from Debian's hunspell folder.
class HunspellChecker : public SpellChecker
{
public:
    // The American English dictionary of the hunspell-en-us package.
    HunspellChecker();
    HunspellChecker(const QString &affixFile, const QString &dictionaryFile);
    ~HunspellChecker() override;

    bool isAvailable() const override { return m_hunspell != nullptr; }
    bool isCorrect(const QString &word) override;
    QStringList suggestions(const QString &word) override;

private:
    std::unique_ptr<Hunspell> m_hunspell;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
};
