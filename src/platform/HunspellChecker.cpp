#include "HunspellChecker.h"

#include <QFileInfo>
#include <hunspell/hunspell.hxx>

HunspellChecker::HunspellChecker()
    : HunspellChecker(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                      QStringLiteral("/usr/share/hunspell/en_US.dic"))
{
}

HunspellChecker::HunspellChecker(const QString &affixFile, const QString &dictionaryFile)
{
    // Hunspell reads whatever it is given: a missing file must not reach it.
    if (!QFileInfo(affixFile).isFile() || !QFileInfo(dictionaryFile).isFile())
        return;
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                               QFile::encodeName(dictionaryFile).constData());
    const std::string encoding = hunspell->get_dict_encoding();
    const auto coding = QStringConverter::encodingForName(encoding.c_str());
    if (!coding)
        return; // a dictionary in a code page Qt cannot write
    m_encoder = QStringEncoder(*coding);
    m_decoder = QStringDecoder(*coding);
    m_hunspell = std::move(hunspell);
}

HunspellChecker::~HunspellChecker() = default;

bool HunspellChecker::isCorrect(const QString &word)
{
    if (!m_hunspell)
        return true;
    const QByteArray bytes = m_encoder.encode(word);
    if (m_encoder.hasError()) {
        // A character the dictionary's code page lacks: no word of it.
        m_encoder.resetState();
        return false;
    }
    return m_hunspell->spell(bytes.toStdString());
}

QStringList HunspellChecker::suggestions(const QString &word)
{
    QStringList list;
    if (!m_hunspell)
        return list;
    const QByteArray bytes = m_encoder.encode(word);
    if (m_encoder.hasError()) {
        m_encoder.resetState();
        return list;
    }
    for (const std::string &suggestion : m_hunspell->suggest(bytes.toStdString()))
        list.append(m_decoder.decode(QByteArray::fromStdString(suggestion)));
    return list;
}
