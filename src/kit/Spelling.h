#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

class SpellChecker;

// The program's spelling: the desktop's dictionary, the words the user
// ignores until the program ends and the personal words kept in the user's
// settings.
class Spelling : public QObject
{
    Q_OBJECT

public:
    using Reporter = std::function<void(const QString &message)>;

    Spelling(std::unique_ptr<SpellChecker> checker, const QString &settingsFile);
    ~Spelling() override;

    bool isAvailable() const;
    bool isMisspelled(QStringView word);
    static constexpr int maxSuggestions = 5;
    QStringList suggestions(const QString &word);

    void ignore(const QString &word);
    // False, after telling the reporter, when the settings file could not
    // be written; the word is accepted until the program ends all the same.
    bool addToDictionary(const QString &word);
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    // Grows whenever a word is ignored or added, so marks from before can
    // be told apart.
    int generation() const { return m_generation; }

Q_SIGNALS:
    void wordsChanged();

private:
    void accept(const QString &word);

    // A word the dictionary was asked about, with a cheap hash: each word
    // shown is looked up, and a strong seeded hash of it took longer than
    // the rest of its check.
    struct Word
    {
        QString text;
        bool operator==(const Word &other) const { return text == other.text; }
        friend size_t qHash(const Word &word, size_t seed) noexcept
        {
            // FNV-1a over the UTF-16 units, its bits mixed at the end
            // because the table picks buckets by the low ones.
            size_t hash = seed ^ size_t(0xcbf29ce484222325u);
            for (QChar c : word.text)
                hash = (hash ^ c.unicode()) * size_t(0x100000001b3u);
            return hash ^ (hash >> 29);
        }
    };

    std::unique_ptr<SpellChecker> m_checker;
    QString m_settingsFile;
    QSet<QString> m_accepted;
    QHash<Word, bool> m_known;
    Reporter m_reporter;
    int m_generation = 0;
};
