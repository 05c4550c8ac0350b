/*
 * Calls a word misspelled only when both the dictionary's cached answer and the set of accepted
 * words reject it. The set starts with the personal words from the settings and grows as words are
 * ignored or added. Cached answers stay valid through that, since acceptance is looked up apart
 * from them.
 */
#include "Spelling.h"

#include "kit/core/SpellingWords.h"
#include "kit/core/UserSettings.h"
#include "platform/SpellChecker.h"

#include <QSettings>

#include <algorithm>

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

// Defined here, where SpellChecker is a complete type, as unique_ptr needs to delete it.
Spelling::~Spelling() = default;

bool Spelling::isAvailable() const
{
    return m_checker && m_checker->isAvailable();
}

bool Spelling::isMisspelled(QStringView word)
{
    if (!isAvailable())
        return false;
    // Most words need no normalizing, and are looked up without a copy.
    QString normalized;
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() == 0x2019; })) {
        normalized = SpellingWords::normalized(word);
        // The view now points into normalized, which is declared outside the branch to outlive the
        // lookups below.
        word = normalized;
    }
    const QString key = QString::fromRawData(word.data(), word.size());
    // The same words come back on every line: ask the dictionary once.
    auto known = m_known.constFind(Word { key });
    if (known == m_known.constEnd()) {
        // The key borrows the caller's characters, so a stored entry needs its own copy.
        const QString own = word.toString();
        known = m_known.insert(Word { own }, m_checker->isCorrect(own));
    }
    return !*known && !m_accepted.contains(key);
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
    // Raised before the signal, so that slots comparing generations already find older marks
    // stale.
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
            // Starts from the stored list, so earlier personal words are kept and a repeated one
            // is not added twice.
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
