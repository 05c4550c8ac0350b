/*
 * Checks words against a Hunspell affix and dictionary file, loaded once when the first word
 * comes. Both isCorrect() and suggestions() get the dictionary through dictionary(), encode the
 * word in its code page and pass on the bytes; suggestions are decoded the same way back. Without
 * a usable dictionary every word counts as correct and none is suggested.
 */
#include "HunspellChecker.h"

#include <QFileInfo>
#include <hunspell/hunspell.hxx>

HunspellChecker::HunspellChecker()
    : HunspellChecker(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                      QStringLiteral("/usr/share/hunspell/en_US.dic"))
{
}

HunspellChecker::HunspellChecker(const QString &affixFile, const QString &dictionaryFile)
    : m_affixFile(affixFile)
    , m_dictionaryFile(dictionaryFile)
    // Hunspell reads whatever it is given: a missing file must not reach it.
    , m_present(QFileInfo(affixFile).isFile() && QFileInfo(dictionaryFile).isFile())
{
}

// Defined here because the header only declares Hunspell, and unique_ptr needs the complete class
// to delete it.
HunspellChecker::~HunspellChecker() = default;

bool HunspellChecker::isAvailable() const
{
    // Before the load only the files' presence is known, so the answer can turn from true to false
    // once the first word shows a code page without a converter.
    return m_loaded ? m_hunspell != nullptr : m_present;
}

Hunspell *HunspellChecker::dictionary()
{
    if (!m_loaded)
        load();
    return m_hunspell.get();
}

void HunspellChecker::load()
{
    // Set before the early returns, so a load that fails is not tried again at each word.
    m_loaded = true;
    if (!m_present)
        return;
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(m_affixFile).constData(),
                                               QFile::encodeName(m_dictionaryFile).constData());
    const std::string encoding = hunspell->get_dict_encoding();
    const auto coding = QStringConverter::encodingForName(encoding.c_str());
    if (!coding)
        return; // a dictionary in a code page Qt cannot write
    m_encoder = QStringEncoder(*coding);
    m_decoder = QStringDecoder(*coding);
    m_hunspell = std::move(hunspell);
}

bool HunspellChecker::isCorrect(const QString &word)
{
    Hunspell *hunspell = dictionary();
    if (!hunspell)
        return true;
    const QByteArray bytes = m_encoder.encode(word);
    if (m_encoder.hasError()) {
        // A character the dictionary's code page lacks: no word of it.
        m_encoder.resetState();
        return false;
    }
    return hunspell->spell(bytes.toStdString());
}

QStringList HunspellChecker::suggestions(const QString &word)
{
    QStringList list;
    Hunspell *hunspell = dictionary();
    if (!hunspell)
        return list;
    const QByteArray bytes = m_encoder.encode(word);
    if (m_encoder.hasError()) {
        // The error stays set in the shared encoder until it is reset; left there, the next good
        // word would be refused too.
        m_encoder.resetState();
        return list;
    }
    for (const std::string &suggestion : hunspell->suggest(bytes.toStdString()))
        list.append(m_decoder.decode(QByteArray::fromStdString(suggestion)));
    return list;
}
