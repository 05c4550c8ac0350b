// Walks every Components, Background and Notes command against the generated "Data Files" tree:
// each command's file exists in the shipped format, and the tree holds nothing else.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>

namespace {

const QString contentDir = QStringLiteral(TESSALY_CONTENT_DIR);

struct ComponentText
{
    const char *command;
    const char *kind;
    const char *component;
};

// Every command that opens a read-only component text.
const ComponentText componentTexts[] = {
    { "CoverLetterGuideline", "Guideline", "Cover Letter" },
    { "CoverLetterExample", "Example", "Cover Letter" },
    { "CoverLetterOutline", "Outline", "Cover Letter" },
    { "TitlePageGuideline", "Guideline", "Title Page" },
    { "TitlePageExample", "Example", "Title Page" },
    { "TitlePageOutline", "Outline", "Title Page" },
    { "TableOfContentsGuideline", "Guideline", "Table Of Contents" },
    { "TableOfContentsOutline", "Outline", "Table Of Contents" },
    { "ExecutiveSummaryGuideline", "Guideline", "Executive Summary" },
    { "ExecutiveSummaryExample", "Example", "Executive Summary" },
    { "ExecutiveSummaryOutline", "Outline", "Executive Summary" },
    { "NeedStatementGuideline", "Guideline", "Need Statement" },
    { "NeedStatementExample", "Example", "Need Statement" },
    { "NeedStatementOutline", "Outline", "Need Statement" },
    { "GoalsGuideline", "Guideline", "Goals & Objectives" },
    { "GoalsExample", "Example", "Goals & Objectives" },
    { "GoalsOutline", "Outline", "Goals & Objectives" },
    { "adminGuideline", "Guideline", "Administration" },
    { "AdminExample", "Example", "Administration" },
    { "AdminOutline", "Outline", "Administration" },
    { "StaffingGuideline", "Guideline", "Staffing" },
    { "StaffingExample", "Example", "Staffing" },
    { "StaffingOutline", "Outline", "Staffing" },
    { "TimetableGuideline", "Guideline", "Timetable" },
    { "TimetableExample", "Example", "Timetable" },
    { "TimetableOutline", "Outline", "Timetable" },
    { "ContinuityGuideline", "Guideline", "Continuity" },
    { "ContinuityExample", "Example", "Continuity" },
    { "ContinuityOutline", "Outline", "Continuity" },
    { "EvaluationGuideline", "Guideline", "Evaluation Method" },
    { "EvaluationExample", "Example", "Evaluation Method" },
    { "EvaluationOutline", "Outline", "Evaluation Method" },
    { "BudgetGuideline", "Guideline", "Budget" },
    { "BudgetOutline", "Outline", "Budget" },
    { "resumesGuideline", "Guideline", "Resumes" },
    { "resumesExample", "Example", "Resumes" },
    { "LettersGuideline", "Guideline", "Letters Of Support" },
    { "LettersExample", "Example", "Letters Of Support" },
    { "Determine", "Guideline", "Determination" },
    { "BibliographyGuideline", "Guideline", "Bibliography" },
    { "BibliographyExample", "Example", "Bibliography" },
};

struct Background
{
    const char *command;
    const char *folder;
};

// Every Background command and the folder holding its "Static" and "Editable" files.
const Background backgrounds[] = {
    { "OrganizationHistory", "Background/Organization/History" },
    { "OrganizationMissionStatement", "Background/Organization/Mission Statement" },
    { "OrganizationManagement", "Background/Organization/Management" },
    { "OrganizationFacilities", "Background/Organization/Facilities" },
    { "OrganizationEquipment", "Background/Organization/Equipment" },
    { "OrganizationAwards", "Background/Organization/Awards" },
    { "ProjectRationale", "Background/Project/Rationale" },
    { "ProjectTarget", "Background/Project/Target Group" },
    { "ProjectSupport", "Background/Project/Support" },
    { "ProjectCommitment", "Background/Project/Commitment" },
    { "ProjectCredibility", "Background/Project/Credibility" },
    { "ProjectRealism", "Background/Project/Realism" },
    { "BackgroundBudget", "Background/Budget" },
};

struct ExampleTable
{
    const char *command;
    const char *path;
    int columns;
};

const ExampleTable exampleTables[] = {
    { "TableOfContentsExample", "Example/Table Of Contents", 2 },
    { "BudgetExample", "Example/Budget", 3 },
};

const char *const notesPath = "Notes/Notes";
const char *const runTimeFolders[] = { "Database", "Palette", "Work Group" };

struct WordRange
{
    int min;
    int max;
    int minBullets;
};

WordRange rangeFor(const QString &kind)
{
    if (kind == QLatin1String("Guideline"))
        return { 300, 700, 3 };
    if (kind == QLatin1String("Example"))
        return { 200, 600, 0 };
    if (kind == QLatin1String("Outline"))
        return { 80, 250, 5 };
    return { 100, 400, 2 }; // background advice
}

QString pathOf(const char *relative)
{
    return contentDir + QLatin1Char('/') + QString::fromUtf8(relative);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString unused = utf8.decode(bytes);
    return !utf8.hasError();
}

QString decodeMacRoman(const QByteArray &bytes)
{
    QStringDecoder decoder("macintosh");
    return decoder.decode(bytes);
}

int countWords(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ \\t\\r]+"));
    static const QRegularExpression wordChar(QStringLiteral("[\\p{L}\\p{N}]"));
    int words = 0;
    for (const QString &token : text.split(separators, Qt::SkipEmptyParts))
        words += token.contains(wordChar) ? 1 : 0;
    return words;
}

// The checks every read-only text must pass; the caller checks the word range.
void verifyReadOnlyText(const QString &path, const WordRange &range)
{
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QByteArray bytes = readBytes(path);
    QVERIFY(!bytes.isEmpty());
    QVERIFY2(!bytes.contains('\n'), "read-only texts end their lines with CR alone");
    QVERIFY2(bytes.endsWith('\r') && !bytes.endsWith("\r\r"), "the last line ends with one CR");
    QVERIFY2(!bytes.contains('\t'), "a tab shows as a gap in the read-only window");
    QVERIFY2(!bytes.contains("\xEF\xBB\xBF"), "a UTF-8 byte order mark slipped through");
    for (char c : bytes)
        QVERIFY2(uchar(c) >= 32 || c == '\r', "control character in a read-only text");
    // Mac OS Roman with any accented letter, dash or bullet is never valid UTF-8.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; }))
        QVERIFY2(!isValidUtf8(bytes), "the text was shipped as UTF-8");

    const qsizetype headingEnd = bytes.indexOf('\r');
    QVERIFY2(headingEnd > 0, "the first line, up to its CR, is the heading");
    const QString heading = decodeMacRoman(bytes.left(headingEnd));
    QVERIFY(!heading.trimmed().isEmpty());
    QVERIFY2(heading == heading.trimmed(), "heading has stray blanks");
    QVERIFY2(heading.size() <= 80, qPrintable(heading));
    QVERIFY2(!heading.contains(QChar(0x2022)), qPrintable(heading));

    const QString text = decodeMacRoman(bytes);
    QVERIFY2(!text.contains(QChar(0xFFFD)), "undecodable byte");
    int bullets = 0;
    for (const QString &line : text.split(QLatin1Char('\r'))) {
        const QString start = line.trimmed().left(2);
        QVERIFY2(start != QLatin1String("- ") && start != QLatin1String("* ")
                     && !start.startsWith(QChar(0x00B7)),
                 qPrintable(QStringLiteral("bullet not written as U+2022: ") + line));
        if (line.startsWith(QChar(0x2022))) {
            QVERIFY2(line.startsWith(QStringLiteral("\u2022 ")) && line.size() > 2,
                     qPrintable(QStringLiteral("bullet without its item: ") + line));
            ++bullets;
        }
    }
    QCOMPARE(bytes.count(char(165)), text.count(QChar(0x2022)));
    QVERIFY2(bullets >= range.minBullets, qPrintable(QString::number(bullets)));

    const int words = countWords(text);
    QVERIFY2(words >= range.min && words <= range.max,
             qPrintable(QStringLiteral("%1 words, expected %2 to %3")
                            .arg(words)
                            .arg(range.min)
                            .arg(range.max)));
}

QList<QStringList> tableRows(const QByteArray &bytes)
{
    QList<QStringList> rows;
    const QString text = decodeMacRoman(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) // the text ends with a row end
        rows << lines.at(i).split(QLatin1Char('\t'));
    return rows;
}

bool isPlainNumber(const QString &field)
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    return number.match(field).hasMatch();
}

} // namespace

class ShippedContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void componentText_data();
    void componentText();
    void backgroundAdvice_data();
    void backgroundAdvice();
    void exampleTable_data();
    void exampleTable();
    void budgetTotalsAddUp();
    void tableOfContentsPagesAscend();
    void userFileShipsEmpty_data();
    void userFileShipsEmpty();
    void runTimeFolderShipsEmpty_data();
    void runTimeFolderShipsEmpty();
    void treeHoldsOnlyMappedFiles();
};

void ShippedContentTest::componentText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    for (const ComponentText &entry : componentTexts) {
        QTest::newRow(entry.command)
            << QString::fromUtf8(entry.kind)
            << pathOf(entry.kind) + QLatin1Char('/') + QString::fromUtf8(entry.component);
    }
}

void ShippedContentTest::componentText()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    verifyReadOnlyText(path, rangeFor(kind));
}

void ShippedContentTest::backgroundAdvice_data()
{
    QTest::addColumn<QString>("path");
    for (const Background &entry : backgrounds)
        QTest::newRow(entry.command) << pathOf(entry.folder) + QStringLiteral("/Static");
}

void ShippedContentTest::backgroundAdvice()
{
    QFETCH(QString, path);
    verifyReadOnlyText(path, rangeFor(QStringLiteral("Static")));
}

void ShippedContentTest::exampleTable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("columns");
    for (const ExampleTable &entry : exampleTables)
        QTest::newRow(entry.command) << pathOf(entry.path) << entry.columns;
}

void ShippedContentTest::exampleTable()
{
    QFETCH(QString, path);
    QFETCH(int, columns);
    const QByteArray bytes = readBytes(path);
    QVERIFY2(bytes.endsWith("\r\n"), "every row, the last included, ends with CR LF");
    QVERIFY2(!bytes.contains("\r\n\r\n"), "an empty row");
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    const QList<QStringList> rows = tableRows(bytes);
    QVERIFY(rows.size() >= 5);
    for (const QStringList &row : rows) {
        QVERIFY2(row.size() == columns, qPrintable(row.join(QStringLiteral(" | "))));
        QVERIFY2(!row.first().trimmed().isEmpty(), "row without a label");
    }
    // The first row heads the columns; every other row carries plain whole numbers.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        for (qsizetype c = 1; c < columns; ++c)
            QVERIFY2(isPlainNumber(rows.at(r).at(c)),
                     qPrintable(rows.at(r).join(QLatin1Char('|'))));
    }
    for (qsizetype c = 1; c < columns; ++c)
        QVERIFY2(!isPlainNumber(rows.first().at(c)), "the first row is the column heading");
}

void ShippedContentTest::budgetTotalsAddUp()
{
    const QList<QStringList> rows = tableRows(readBytes(pathOf("Example/Budget")));
    QVERIFY(rows.size() >= 3);
    const QStringList total = rows.last();
    QVERIFY2(total.first().startsWith(QLatin1String("Total")), qPrintable(total.first()));
    for (int c = 1; c <= 2; ++c) {
        qlonglong sum = 0;
        for (qsizetype r = 1; r + 1 < rows.size(); ++r)
            sum += rows.at(r).at(c).toLongLong();
        QCOMPARE(total.at(c).toLongLong(), sum);
    }
}

void ShippedContentTest::tableOfContentsPagesAscend()
{
    const QList<QStringList> rows = tableRows(readBytes(pathOf("Example/Table Of Contents")));
    QVERIFY(rows.size() >= 3);
    int previous = 0;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const int page = rows.at(r).at(1).toInt();
        QVERIFY2(page > previous, qPrintable(rows.at(r).join(QLatin1Char('|'))));
        previous = page;
    }
}

void ShippedContentTest::userFileShipsEmpty_data()
{
    QTest::addColumn<QString>("path");
    for (const Background &entry : backgrounds)
        QTest::newRow(entry.command) << pathOf(entry.folder) + QStringLiteral("/Editable");
    QTest::newRow("ShowNotes") << pathOf(notesPath);
}

void ShippedContentTest::userFileShipsEmpty()
{
    QFETCH(QString, path);
    const QFileInfo info(path);
    QVERIFY2(info.isFile(), qPrintable(path));
    QCOMPARE(info.size(), 0);
}

void ShippedContentTest::runTimeFolderShipsEmpty_data()
{
    QTest::addColumn<QString>("path");
    for (const char *folder : runTimeFolders)
        QTest::newRow(folder) << pathOf(folder);
}

void ShippedContentTest::runTimeFolderShipsEmpty()
{
    QFETCH(QString, path);
    const QDir folder(path);
    QVERIFY2(folder.exists(), qPrintable(path));
    QVERIFY(folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void ShippedContentTest::treeHoldsOnlyMappedFiles()
{
    QSet<QString> expected;
    for (const ComponentText &entry : componentTexts)
        expected << QString::fromUtf8(entry.kind) + QLatin1Char('/')
                + QString::fromUtf8(entry.component);
    for (const Background &entry : backgrounds) {
        expected << QString::fromUtf8(entry.folder) + QStringLiteral("/Static");
        expected << QString::fromUtf8(entry.folder) + QStringLiteral("/Editable");
    }
    for (const ExampleTable &entry : exampleTables)
        expected << QString::fromUtf8(entry.path);
    expected << QString::fromUtf8(notesPath);

    const QDir root(contentDir);
    QSet<QString> found;
    QDirIterator it(
        contentDir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << root.relativeFilePath(it.next());

    const QStringList extra = QSet<QString>(found).subtract(expected).values();
    const QStringList missing = QSet<QString>(expected).subtract(found).values();
    QVERIFY2(extra.isEmpty(),
             qPrintable(QStringLiteral("unmapped: ") + extra.join(QStringLiteral(", "))));
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("missing: ") + missing.join(QStringLiteral(", "))));
}

QTEST_APPLESS_MAIN(ShippedContentTest)

#include "tst_shippedcontent.moc"
