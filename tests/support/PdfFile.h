#pragma once

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

// A PDF read back with Debian's poppler-utils, as a reader of the file sees it.
class PdfFile
{
public:
    explicit PdfFile(const QString &path)
        : m_path(path)
    {
    }

    // The text of each page, line by line as it stands on the page.
    QStringList pages() const
    {
        QStringList pages = run(QStringLiteral("pdftotext"),
                                { QStringLiteral("-layout"), m_path, QStringLiteral("-") })
                                .split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QString text() const { return pages().join(QLatin1Char('\n')); }

    // The last line of text on a page: its footer.
    static QString footer(const QString &page)
    {
        const QStringList lines = page.trimmed().split(QLatin1Char('\n'));
        return lines.last().trimmed();
    }

    // Of the first page, in points.
    QSizeF pageSize() const
    {
        static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
        const QRegularExpressionMatch match
            = size.match(run(QStringLiteral("pdfinfo"), { m_path }));
        return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                                : QSizeF();
    }

    struct Word
    {
        QString text;
        QPointF topLeft; // points
    };

    // The words of the first page, where they start.
    QList<Word> words() const
    {
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\"[^>]*>([^<]*)</word>"));
        const QString boxes = run(QStringLiteral("pdftotext"),
                                  { QStringLiteral("-bbox"),
                                    QStringLiteral("-l"),
                                    QStringLiteral("1"),
                                    m_path,
                                    QStringLiteral("-") });
        QList<Word> words;
        for (const QRegularExpressionMatch &match : word.globalMatch(boxes))
            words.append({ match.captured(3),
                           QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()) });
        return words;
    }

    // Horizontal lines drawn across more than half of a page (from 1), as
    // seen on the page rendered at 72 dots per inch.
    int horizontalRules(int pageNumber = 1) const
    {
        const QString prefix = m_path + QStringLiteral(".page");
        const QString number = QString::number(pageNumber);
        run(QStringLiteral("pdftoppm"),
            { QStringLiteral("-gray"),
              QStringLiteral("-png"),
              QStringLiteral("-r"),
              QStringLiteral("72"),
              QStringLiteral("-singlefile"),
              QStringLiteral("-f"),
              number,
              QStringLiteral("-l"),
              number,
              m_path,
              prefix });
        const QImage page(prefix + QStringLiteral(".png"));
        int rules = 0;
        bool inRule = false;
        for (int y = 0; y < page.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
            const bool rule = dark > page.width() / 2;
            rules += rule && !inRule ? 1 : 0;
            inRule = rule;
        }
        return rules;
    }

    // A field of the document's properties as pdfinfo shows it ("Title").
    QString property(const QString &name) const
    {
        const QRegularExpression field(
            QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(name)),
            QRegularExpression::MultilineOption);
        return field.match(run(QStringLiteral("pdfinfo"), { m_path })).captured(1).trimmed();
    }

    struct Bookmark
    {
        QString title;
        int page = 0; // from 1
        bool operator==(const Bookmark &other) const = default;
    };

    // The outline's top level, as qpdf reads it.
    QList<Bookmark> bookmarks() const
    {
        const QJsonObject json
            = QJsonDocument::fromJson(
                  run(QStringLiteral("qpdf"),
                      { QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), m_path })
                      .toUtf8())
                  .object();
        QList<Bookmark> marks;
        for (const QJsonValue &item : json.value(QStringLiteral("outlines")).toArray())
            marks.append({ item[QStringLiteral("title")].toString(),
                           item[QStringLiteral("destpageposfrom1")].toInt() });
        return marks;
    }

    // The names of the fonts the file embeds.
    QString fonts() const { return run(QStringLiteral("pdffonts"), { m_path }); }

    // True when the file has fonts and embeds every one.
    bool fontsEmbedded() const
    {
        const QStringList lines = fonts().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines.mid(2)) {
            // Name and type may hold spaces; emb is the fifth column from the end.
            const QStringList columns = line.simplified().split(QLatin1Char(' '));
            if (columns.size() < 6 || columns[columns.size() - 5] != QLatin1String("yes"))
                return false;
        }
        return lines.size() > 2;
    }

private:
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString m_path;
};
