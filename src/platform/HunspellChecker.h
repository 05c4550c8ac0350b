#pragma once

#include "SpellChecker.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>

class Hunspell;

// The dictionary that office suites use, read from Debian's hunspell folder.
// Reading it takes a noticeable part of a second and several megabytes, so
// it is read only when the first word is checked.
class HunspellChecker : public SpellChecker
{
public:
    // The American English dictionary of the hunspell-en-us package.
    HunspellChecker();
    HunspellChecker(const QString &affixFile, const QString &dictionaryFile);
    ~HunspellChecker() override;

    bool isAvailable() const override;
    bool isCorrect(const QString &word) override;
    QStringList suggestions(const QString &word) override;

private:
    // Null when the files are missing or in a code page Qt cannot write.
    Hunspell *dictionary();
    void load();

    QString m_affixFile;
    QString m_dictionaryFile;
    bool m_loaded = false;
    bool m_present = false;
    std::unique_ptr<Hunspell> m_hunspell;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
};
