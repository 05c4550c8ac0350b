// contentgen: turns the UTF-8 content sources into the 8-bit "Data Files" tree that ships beside
// the program.
//
//   contentgen <source "Data Files"> <output "Data Files">
//
// Read-only texts (Guideline, Example and Outline texts, every Background "Static") become
// Mac OS Roman with CR line ends; the two example tables become Mac OS Roman with CR LF row
// ends; the user's worksheets and notes ship empty. The output folder is rebuilt from scratch on
// every run, and the folders that the program fills at run time are created empty. Any source
// that breaks these rules (a character Mac OS Roman lacks, a CR in a source, a file the program
// never opens) stops the build with a message naming the file, line and column.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

const char *const kCodec = "macintosh";

enum class Kind { ReadOnlyText, Table, StartsEmpty };

struct Converted
{
    QString relativePath;
    QByteArray bytes;
};

// The folders the program fills itself; the shipped tree holds them empty.
const QStringList &runTimeFolders()
{
    static const QStringList folders { QStringLiteral("Database"),
                                       QStringLiteral("Palette"),
                                       QStringLiteral("Work Group") };
    return folders;
}

// Encodes `text` as Mac OS Roman; false when a character is missing from the set, whether the
// codec reports it or quietly substitutes a look-alike (the result would not decode back).
bool encodeExactly(QStringView text, QByteArray *bytes)
{
    QStringEncoder encoder(kCodec, QStringEncoder::Flag::Stateless);
    *bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    QStringDecoder decoder(kCodec, QStringDecoder::Flag::Stateless);
    const QString back = decoder.decode(*bytes);
    return !decoder.hasError() && back == text;
}

bool codecAvailable()
{
    return QStringEncoder(kCodec).isValid() && QStringDecoder(kCodec).isValid();
}

class Generator
{
public:
    bool convertTree(const QString &sourceRoot);
    bool writeTree(const QString &outputRoot) const;
    int errorCount() const { return m_errors; }

private:
    bool classify(const QString &relativePath, Kind *kind);
    bool convertFile(const QString &absolutePath, const QString &relativePath);
    void fail(const QString &relativePath, const QString &message);
    void reportUnencodable(const QString &text, const QString &relativePath);

    std::vector<Converted> m_files;
    int m_errors = 0;
};

void Generator::fail(const QString &relativePath, const QString &message)
{
    std::fprintf(stderr,
                 "contentgen: error: %s: %s\n",
                 qUtf8Printable(relativePath),
                 qUtf8Printable(message));
    ++m_errors;
}

bool Generator::classify(const QString &relativePath, Kind *kind)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    const QString &top = parts.first();
    const QString &name = parts.last();

    if (runTimeFolders().contains(top)) {
        fail(relativePath, QStringLiteral("this folder ships empty; remove the file"));
        return false;
    }
    if (relativePath == QLatin1String("Example/Table Of Contents")
        || relativePath == QLatin1String("Example/Budget")) {
        *kind = Kind::Table;
        return true;
    }
    if (parts.size() == 2
        && (top == QLatin1String("Guideline") || top == QLatin1String("Example")
            || top == QLatin1String("Outline"))) {
        *kind = Kind::ReadOnlyText;
        return true;
    }
    if (top == QLatin1String("Background") && (parts.size() == 3 || parts.size() == 4)) {
        if (name == QLatin1String("Static")) {
            *kind = Kind::ReadOnlyText;
            return true;
        }
        if (name == QLatin1String("Editable")) {
            *kind = Kind::StartsEmpty;
            return true;
        }
    }
    if (relativePath == QLatin1String("Notes/Notes")) {
        *kind = Kind::StartsEmpty;
        return true;
    }
    fail(relativePath, QStringLiteral("not a content file the program opens"));
    return false;
}

void Generator::reportUnencodable(const QString &text, const QString &relativePath)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                        : char32_t(text.at(i).unicode());
        const qsizetype units = pair ? 2 : 1;
        QByteArray unused;
        if (!encodeExactly(QStringView(text).mid(i, units), &unused)) {
            const QString hex = QString::number(uint(codePoint), 16).toUpper();
            fail(relativePath,
                 QStringLiteral("line %1, column %2: U+%3 is not in Mac OS Roman")
                     .arg(line)
                     .arg(column)
                     .arg(hex.rightJustified(4, QLatin1Char('0'))));
        }
        if (codePoint == U'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        i += units - 1;
    }
}

bool Generator::convertFile(const QString &absolutePath, const QString &relativePath)
{
    Kind kind = Kind::ReadOnlyText;
    if (!classify(relativePath, &kind))
        return false;

    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(relativePath, QStringLiteral("cannot read: ") + file.errorString());
        return false;
    }
    const QByteArray source = file.readAll();

    if (kind == Kind::StartsEmpty) {
        if (!source.isEmpty()) {
            fail(relativePath, QStringLiteral("the user's file must ship empty"));
            return false;
        }
        m_files.push_back({ relativePath, QByteArray() });
        return true;
    }

    if (source.isEmpty()) {
        fail(relativePath, QStringLiteral("is empty"));
        return false;
    }
    if (source.startsWith("\xEF\xBB\xBF")) {
        fail(relativePath, QStringLiteral("starts with a byte order mark"));
        return false;
    }
    if (source.contains('\r')) {
        fail(relativePath, QStringLiteral("has CR characters; sources use LF line ends only"));
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(source);
    if (utf8.hasError()) {
        fail(relativePath, QStringLiteral("is not valid UTF-8"));
        return false;
    }

    const QString lineEnd = kind == Kind::Table ? QStringLiteral("\r\n") : QStringLiteral("\r");
    QByteArray bytes;
    if (!encodeExactly(QString(text).replace(QLatin1Char('\n'), lineEnd), &bytes)) {
        reportUnencodable(text, relativePath);
        return false;
    }
    m_files.push_back({ relativePath, bytes });
    return true;
}

bool Generator::convertTree(const QString &sourceRoot)
{
    const QDir root(sourceRoot);
    QStringList relativePaths;
    QDirIterator it(sourceRoot,
                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        relativePaths << root.relativeFilePath(it.next());
    relativePaths.sort();

    if (relativePaths.isEmpty())
        fail(sourceRoot, QStringLiteral("no content sources found"));
    for (const QString &relativePath : std::as_const(relativePaths))
        convertFile(root.filePath(relativePath), relativePath);
    return m_errors == 0;
}

bool Generator::writeTree(const QString &outputRoot) const
{
    const QDir root(outputRoot);
    bool ok = true;
    for (const Converted &converted : m_files) {
        const QString path = root.filePath(converted.relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(converted.bytes) != converted.bytes.size()) {
            std::fprintf(stderr,
                         "contentgen: error: cannot write %s: %s\n",
                         qUtf8Printable(path),
                         qUtf8Printable(out.errorString()));
            ok = false;
        }
    }
    for (const QString &folder : runTimeFolders()) {
        if (!root.mkpath(folder)) {
            std::fprintf(stderr,
                         "contentgen: error: cannot create %s\n",
                         qUtf8Printable(root.filePath(folder)));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: contentgen <source Data Files> <output Data Files>\n");
        return 2;
    }
    const QString sourceRoot
        = QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    const QString outputRoot
        = QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());

    if (!QFileInfo(sourceRoot).isDir()) {
        std::fprintf(
            stderr, "contentgen: error: no source folder %s\n", qUtf8Printable(sourceRoot));
        return 1;
    }
    // The output is deleted and rebuilt, so insist on a folder of the expected name that is
    // neither the source nor inside it.
    if (QFileInfo(outputRoot).fileName() != QLatin1String("Data Files") || outputRoot == sourceRoot
        || outputRoot.startsWith(sourceRoot + QLatin1Char('/'))) {
        std::fprintf(stderr,
                     "contentgen: error: refusing to rebuild %s: the output must be a folder "
                     "named \"Data Files\" outside the sources\n",
                     qUtf8Printable(outputRoot));
        return 2;
    }

    if (!codecAvailable()) {
        std::fprintf(stderr,
                     "contentgen: error: this Qt has no Mac OS Roman (\"macintosh\") codec; "
                     "it needs Qt Core built with ICU\n");
        return 1;
    }

    QDir output(outputRoot);
    if (output.exists() && !output.removeRecursively()) {
        std::fprintf(stderr, "contentgen: error: cannot clear %s\n", qUtf8Printable(outputRoot));
        return 1;
    }

    Generator generator;
    if (!generator.convertTree(sourceRoot)) {
        std::fprintf(
            stderr, "contentgen: %d error(s); nothing generated\n", generator.errorCount());
        return 1;
    }
    return generator.writeTree(outputRoot) ? 0 : 1;
}
