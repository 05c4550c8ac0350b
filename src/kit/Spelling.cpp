#include "Spelling.h"

#include "kit/core/SpellingWords.h"
#include "kit/core/UserSettings.h"
#include "platform/SpellChecker.h"

#include <QSettings>

namespace {

const QString personalWordsKey = QStringLiteral("Spelling/PersonalWords");

} // namespace

Spelling::Spelling(std::unique_ptr<SpellChecker> checker, const QString &settingsFile)
    : m_checker(std::move(checker))
    , m_settingsFile(settingsFile)
{
    UserSettings::read(m_settingsFile, [this](const QSettings &settings) {
        for (const QString &word : settings.value(personalWordsKey).toStringList())
            m_accepted.insert(word);
    });
}

Spelling::~Spelling() = default;

bool Spelling::isAvailable() const
{
    return m_checker && m_checker->isAvailable();
}

bool Spelling::isMisspelled(const QString &word)
{
    if (!isAvailable())
        return false;
    const QString normal = SpellingWords::normalized(word);
    if (m_accepted.contains(normal))
        return false;
    // The same words come back on every line: ask the dictionary once.
    auto known = m_known.constFind(normal);
    if (known == m_known.constEnd())
        known = m_known.insert(normal, m_checker->isCorrect(normal));
    return !*known;
}

QStringList Spelling::suggestions(const QString &word)
{
    if (!isAvailable())
        return {};
    return m_checker->suggestions(SpellingWords::normalized(word)).mid(0, maxSuggestions);
}

void Spelling::accept(const QString &word)
{
    m_accepted.insert(SpellingWords::normalized(word));
    ++m_generation;
    Q_EMIT wordsChanged();
}

void Spelling::ignore(const QString &word)
{
    accept(word);
}

bool Spelling::addToDictionary(const QString &word)
{
    accept(word);
    const QString normal = SpellingWords::normalized(word);
    QString error;
    const bool written = UserSettings::change(
        m_settingsFile,
        [&normal](QSettings &settings) {
            QStringList words = settings.value(personalWordsKey).toStringList();
            if (!words.contains(normal))
                words.append(normal);
            settings.setValue(personalWordsKey, words);
        },
        &error);
    if (!written && m_reporter)
        m_reporter(error);
    return written;
}
