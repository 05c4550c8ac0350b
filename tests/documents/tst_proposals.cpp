/*
 * Checks the proposal code of the document core without any window: reading and writing details as
 * JSON, wording and ordering deadlines, making and removing proposal folders, remembering choices
 * per content folder, and counting words and budget totals in parts. Tests that need a table pair
 * a slot ending in _data, which names input and expected result, with a slot that fetches one row
 * and compares. Tests that touch the disk work in a temporary folder made inside the test, so they
 * share no files and need no order between them. Dates are measured from one fixed day, which
 * keeps the deadline results the same whenever the tests run.
 */
#include "documents/core/Deadline.h"
#include "documents/core/PartCache.h"
#include "documents/core/PartSummary.h"
#include "documents/core/ProposalDetails.h"
#include "documents/core/ProposalList.h"
#include "documents/core/ProposalMemory.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Rows are written relative to this Monday-independent fixed day or as dates counted from it, so
// moving it changes the expected day counts, such as the 28 days to 1 March 2027.
const QDate today(2027, 2, 1);

// Builds the sample for the round trip tests. It returns a new value on every call, so a test can
// save one copy and compare what was loaded with another.
ProposalDetails filledIn()
{
    ProposalDetails details;
    details.title = QStringLiteral("Connected at Home");
    details.funder = QStringLiteral("Harrow Family Foundation");
    details.program = QStringLiteral("Healthy Aging Program");
    details.amount = 125155;
    details.deadline = QDate(2027, 2, 12);
    details.status = ProposalDetails::Writing;
    // The line break and the curly quotes need escaping or encoding in JSON, so a save that
    // mishandles either shows up as a difference after loading.
    details.notes = QStringLiteral("Call the program officer.\nAsk about \u201Cmatch\u201D.");
    details.applicant = QStringLiteral("Canal Street Learning Center, Inc.");
    details.projectPeriod = QStringLiteral("July 1, 2027 to June 30, 2028");
    details.contactName = QStringLiteral("Maria Okafor");
    details.contactEmail = QStringLiteral("m.okafor@example.org");
    details.finalParts = QStringList { QStringLiteral("Need Statement") };
    return details;
}

// Sets just the fields that the deadline rules look at in these tests. The funder stays empty, and
// reminders() fills it in afterwards.
ProposalDetails due(const QString &title, const QDate &deadline, ProposalDetails::Status status)
{
    ProposalDetails details;
    details.title = title;
    details.deadline = deadline;
    details.status = status;
    return details;
}

} // namespace

class tst_Proposals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows that are refused carry 0.0 merely to fill the column, because amounts() compares the
    // number for accepted text alone. Empty text is accepted as 0, while text with words after a
    // number is refused as a whole: "12 chairs" does not become 12.
    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("amount");
        QTest::newRow("dollars and commas") << QStringLiteral("$125,155") << true << 125155.0;
        QTest::newRow("plain") << QStringLiteral("125155") << true << 125155.0;
        QTest::newRow("cents") << QStringLiteral(" $1,500.50 ") << true << 1500.5;
        QTest::newRow("empty is none") << QString() << true << 0.0;
        QTest::newRow("words after") << QStringLiteral("12 chairs") << false << 0.0;
        QTest::newRow("no number") << QStringLiteral("a lot") << false << 0.0;
        QTest::newRow("negative") << QStringLiteral("-500") << false << 0.0;
    }

    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, amount);
        // Starts at a value no row expects, so a reader that returns true without storing a number
        // fails the comparison, even in the row for empty text where 0 is expected.
        double read = -1;
        QCOMPARE(ProposalDetails::readAmount(typed, &read), accepted);
        if (accepted)
            QCOMPARE(read, amount);
    }

    void amountsAreWrittenAsTheBudgetReadsThem()
    {
        QCOMPARE(ProposalDetails::amountText(125155), QStringLiteral("$125,155"));
        QCOMPARE(ProposalDetails::amountText(1500.5), QStringLiteral("$1,500.50"));
        // Three billion is above the largest 32-bit signed integer, 2,147,483,647, so formatting
        // through an int would break this amount. Cents appear just when there are some: 1500.5
        // gets ".50", whole amounts get none.
        QCOMPARE(ProposalDetails::amountText(3000000000.0), QStringLiteral("$3,000,000,000"));
        // Zero is written as empty text, the counterpart of readAmount() taking empty text as 0.
        // An unset amount therefore survives being shown and read again.
        QCOMPARE(ProposalDetails::amountText(0), QString());
        double back = 0;
        QVERIFY(ProposalDetails::readAmount(ProposalDetails::amountText(1500.5), &back));
        QCOMPARE(back, 1500.5);
    }

    void detailsFileKeepsEveryField()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Proposal.json"));
        QString error;
        QVERIFY2(filledIn().save(file, &error), qPrintable(error));
        // The bytes of the first save are kept so that saving the loaded details again can be
        // compared with them. Loading and saving without an edit must not change the file at all.
        const QByteArray written = readTestFile(file);
        ProposalDetails read;
        QVERIFY2(ProposalDetails::load(file, &read, &error), qPrintable(error));
        QCOMPARE(read, filledIn());
        QVERIFY(read.save(file, &error));
        QCOMPARE(readTestFile(file), written);
    }

    void missingDetailsFileIsAFreshProposal()
    {
        QTemporaryDir dir;
        // Starts with filled details on purpose: load() has to reset them when there is no file,
        // otherwise values of a proposal loaded earlier would leak into a fresh one.
        ProposalDetails read = filledIn();
        QString error;
        QVERIFY(ProposalDetails::load(dir.filePath(QStringLiteral("none")), &read, &error));
        QCOMPARE(read, ProposalDetails());
        QVERIFY(error.isEmpty());
    }

    // Two kinds of damage are told apart. When the text does not parse or is no object, nothing is
    // read and the funder stays empty. When a single field is bad, load() still returns false and
    // names the field or its value, but the good fields are kept, so "Harrow" is expected.
    void damagedDetails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("funder"); // what is still read
        QTest::newRow("cut off") << QByteArray("{\"funder\": \"Harrow") << "damaged" << QString();
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "no details" << QString();
        // The length is given because the first byte is zero. Without it the array would be built
        // as a C string and end up empty, which would test a different case.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3) << "damaged" << QString();
        QTest::newRow("bad date") << QByteArray(
            "{\"funder\": \"Harrow\", \"deadline\": \"2027-13-45\"}")
                                  << "deadline"
                                  << "Harrow";
        QTest::newRow("unknown status")
            << QByteArray("{\"funder\": \"Harrow\", \"status\": \"Lost\"}") << "Lost"
            << "Harrow";
        QTest::newRow("title not a text")
            << QByteArray("{\"funder\": \"Harrow\", \"title\": 5}") << "title"
            << "Harrow";
        QTest::newRow("amount not a number")
            << QByteArray("{\"funder\": \"Harrow\", \"amount\": \"lots\"}") << "amount"
            << "Harrow";
    }

    void damagedDetails()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(QString, funder);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Proposal.json"));
        writeTestFile(file, bytes);
        ProposalDetails read;
        QString error;
        // A false result does not mean that the details are untouched: the funder compared below
        // may have been read from the same file that was reported as damaged.
        QVERIFY(!ProposalDetails::load(file, &read, &error));
        QVERIFY2(error.contains(QStringLiteral("Proposal.json")), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(read.funder, funder);
    }

    void linkedDetailsFileIsNotRead()
    {
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside.json"));
        // The target holds valid details, so a refusal can come only from the link itself and not
        // from bad content.
        writeTestFile(outside, filledIn().toJson());
        const QString file = dir.filePath(QStringLiteral("Proposal.json"));
        QVERIFY(QFile::link(outside, file));
        ProposalDetails read;
        QString error;
        QVERIFY(!ProposalDetails::load(file, &read, &error));
        QVERIFY(error.contains(QStringLiteral("link")));
        QCOMPARE(read, ProposalDetails());
    }

    void savingOverDamagedDetailsKeepsThemAside()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Proposal.json"));
        // Cut off in the middle of a string, so it cannot be parsed. Saving must still succeed,
        // and the old bytes move to a file with ".damaged" added to the name, where the user's
        // text can be recovered.
        const QByteArray damaged("{\"title\": \"Connected at Ho");
        writeTestFile(file, damaged);
        QString error;
        QVERIFY(filledIn().save(file, &error));
        QCOMPARE(readTestFile(file + QStringLiteral(".damaged")), damaged);
        ProposalDetails read;
        QVERIFY(ProposalDetails::load(file, &read, &error));
        QCOMPARE(read, filledIn());
    }

    void failedSaveLeavesTheOldDetails()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Proposal.json"));
        ProposalDetails old;
        old.title = QStringLiteral("Old");
        QString error;
        QVERIFY(old.save(file, &error));
        const QByteArray before = readTestFile(file);
        {
            // Sixteen bytes are too few for the details, so writing fails part of the way. The
            // block ends the object's life before the file is read back. The old file must be byte
            // for byte the same, which rules out writing straight over it.
            const FileSizeLimit limit(16);
            QVERIFY(!filledIn().save(file, &error));
        }
        QVERIFY2(error.contains(QStringLiteral("Proposal.json")), qPrintable(error));
        QCOMPARE(readTestFile(file), before);
        // The folder "gone" does not exist, and save() is expected to fail and name the file
        // instead of making the folder.
        QVERIFY(!filledIn().save(dir.filePath(QStringLiteral("gone/Proposal.json")), &error));
        QVERIFY(error.contains(QStringLiteral("Proposal.json")));
    }

    // An invalid date stands for no deadline and gives empty text. One day is written in the
    // singular both ahead and behind. February 2027 has 28 days, and the leap day of 2028 falls
    // after 1 February, hence 365.
    void daysLeft_data()
    {
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QDate() << QString();
        QTest::newRow("today") << today << QStringLiteral("today");
        QTest::newRow("tomorrow") << today.addDays(1) << QStringLiteral("1 day");
        QTest::newRow("across a month") << QDate(2027, 3, 1) << QStringLiteral("28 days");
        QTest::newRow("across a year") << QDate(2028, 2, 1) << QStringLiteral("365 days");
        QTest::newRow("yesterday") << today.addDays(-1) << QStringLiteral("passed 1 day ago");
        QTest::newRow("last week") << today.addDays(-7) << QStringLiteral("passed 7 days ago");
    }

    void daysLeft()
    {
        QFETCH(QDate, deadline);
        QFETCH(QString, text);
        QCOMPARE(Deadline::daysLeftText(deadline, today), text);
    }

    // The edges are the point here: 7 days ahead still reminds and 8 does not, today counts and
    // yesterday does not. Proposals being planned or written are reminded of, a submitted one is
    // not. Without a funder the words "for ..." are left out of the sentence.
    void reminders_data()
    {
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("funder");
        QTest::addColumn<QString>("reminder"); // empty: none
        // The status travels through the table as an int, a type the meta-type system knows
        // already, and reminders() casts it back to the enum.
        const int writing = ProposalDetails::Writing;
        const QString harrow = QStringLiteral("Harrow Family Foundation");
        QTest::newRow("three days")
            << today.addDays(3) << writing << harrow
            << QStringLiteral("\u201CConnected at Home\u201D for Harrow Family Foundation is due "
                              "in 3 days.");
        QTest::newRow("planning, a week")
            << today.addDays(7) << int(ProposalDetails::Planning) << harrow
            << QStringLiteral("\u201CConnected at Home\u201D for Harrow Family Foundation is due "
                              "in 7 days.");
        QTest::newRow("today, no funder")
            << today << writing << QString()
            << QStringLiteral("\u201CConnected at Home\u201D is due today.");
        QTest::newRow("eight days") << today.addDays(8) << writing << harrow << QString();
        QTest::newRow("passed") << today.addDays(-1) << writing << harrow << QString();
        QTest::newRow("submitted")
            << today.addDays(2) << int(ProposalDetails::Submitted) << harrow << QString();
        QTest::newRow("no deadline") << QDate() << writing << harrow << QString();
    }

    void reminders()
    {
        QFETCH(QDate, deadline);
        QFETCH(int, status);
        QFETCH(QString, funder);
        QFETCH(QString, reminder);
        ProposalDetails details
            = due(QStringLiteral("Connected at Home"), deadline, ProposalDetails::Status(status));
        details.funder = funder;
        // An empty reminder in the row means that none is due, so one column drives both checks.
        // The sentence itself is asked for just when needsReminder() is expected to be true.
        QCOMPARE(Deadline::needsReminder(details, today), !reminder.isEmpty());
        if (!reminder.isEmpty())
            QCOMPARE(Deadline::reminder(details, today), reminder);
    }

    void soonDeadlinesComeFirst()
    {
        const auto writing = ProposalDetails::Writing;
        // The input is shuffled so that neither the given order nor a plain sort by date gives the
        // expected result. By date alone "Missed" would lead the list, and the undated ones have
        // no place of their own.
        const QList<ProposalDetails> proposals {
            due(QStringLiteral("Late spring"), today.addDays(30), writing),
            due(QStringLiteral("This week"), today.addDays(3), writing),
            due(QStringLiteral("Undated"), QDate(), writing),
            due(QStringLiteral("Missed"), today.addDays(-2), writing),
            due(QStringLiteral("Two weeks"), today.addDays(14), ProposalDetails::Submitted),
            due(QStringLiteral("Ten days"), today.addDays(10), writing),
            due(QStringLiteral("Also undated"), QDate(), writing),
        };
        QStringList titles;
        // order() returns positions in the list and leaves the list as it is, which is why the
        // titles are looked up by index and why proposals[3] below is still "Missed".
        for (int index : Deadline::order(proposals, today))
            titles.append(proposals[index].title);
        // Deadlines 3, 10 and 14 days ahead come first by date, even the submitted one, then the
        // missed one, then the one 30 days ahead, and the undated last in the order they were
        // given. So 14 days still count as soon and 30 do not.
        QCOMPARE(titles,
                 QStringList({ "This week",
                               "Ten days",
                               "Two weeks",
                               "Missed",
                               "Late spring",
                               "Undated",
                               "Also undated" }));
        QVERIFY(Deadline::isMissed(proposals[3], today));
        QVERIFY(!Deadline::isMissed(proposals[0], today));
        // A date that has passed is not missed once the proposal was awarded; the status matters
        // as well as the date.
        QVERIFY(!Deadline::isMissed(due({}, today.addDays(-2), ProposalDetails::Awarded), today));
    }

    // A title becomes one folder name that cannot lead elsewhere. Slashes are dropped and not
    // replaced, so "2027/28" becomes "202728". Losing slashes and leading dots turns "../../etc"
    // into "etc", a tab becomes a space and outer blanks go. If nothing is left, the name is
    // "Proposal".
    void folderNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QStringLiteral("Connected at Home") << "Connected at Home";
        QTest::newRow("slashes") << QStringLiteral("2027/28 Round") << "202728 Round";
        QTest::newRow("climbs out") << QStringLiteral("../../etc") << "etc";
        QTest::newRow("hidden") << QStringLiteral(".draft") << "draft";
        QTest::newRow("blanks and tabs") << QStringLiteral("  Arts\tGrant  ") << "Arts Grant";
        QTest::newRow("nothing left") << QStringLiteral("/..") << "Proposal";
        QTest::newRow("empty") << QString() << "Proposal";
    }

    void folderNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, folder);
        QCOMPARE(ProposalList::folderNameFor(title), folder);
    }

    void proposalsHaveFoldersOfTheirOwn()
    {
        QTemporaryDir dir;
        const ProposalList list(dir.path());
        const QString dataFiles = dir.filePath(QStringLiteral("Data Files"));
        // The first proposal lives directly in "Data Files" and is listed before any is created,
        // while created ones get a folder under "Data Files/Proposals". Code that handles paths
        // has to go through the proposal and not build them from the key.
        QCOMPARE(list.first().paletteFolder(), dataFiles + QStringLiteral("/Palette/"));
        QCOMPARE(list.first().detailsFile(), dataFiles + QStringLiteral("/Proposal.json"));
        QCOMPARE(list.all(), QList<ProposalList::Proposal>({ list.first() }));

        ProposalList::Proposal arts, again, health;
        QString error;
        QVERIFY2(list.create(QStringLiteral("Arts Grant"), &arts, &error), qPrintable(error));
        QVERIFY(list.create(QStringLiteral("Arts Grant"), &again, &error));
        QVERIFY(list.create(QStringLiteral("health"), &health, &error));
        QCOMPARE(arts.key, QStringLiteral("Arts Grant"));
        // A title may be used twice. The second folder gets a number, and the key follows the
        // folder name, so keys stay distinct where titles do not.
        QCOMPARE(again.key, QStringLiteral("Arts Grant 2"));
        QCOMPARE(arts.paletteFolder(),
                 dataFiles + QStringLiteral("/Proposals/Arts Grant/Palette/"));
        QVERIFY(QFileInfo(arts.paletteFolder()).isDir());
        // The details file must lie outside the palette folder, where it could otherwise be taken
        // for a part of the proposal.
        QVERIFY(!arts.detailsFile().startsWith(arts.paletteFolder()));

        // A link in the proposals folder is no proposal.
        QVERIFY(QFile::link(dir.path(), dataFiles + QStringLiteral("/Proposals/Linked")));
        QCOMPARE(list.all(), QList<ProposalList::Proposal>({ list.first(), arts, again, health }));
        QCOMPARE(list.find(QStringLiteral("health")), health);
        // A key that matches no proposal gives the first one, not an error. A remembered key whose
        // folder has since gone therefore still leads to a usable proposal.
        QCOMPARE(list.find(QStringLiteral("Linked")), list.first());
        QCOMPARE(list.find(QStringLiteral("gone")), list.first());
    }

    void creatingInAReadOnlyPlaceSaysWhere()
    {
        QTemporaryDir dir;
        // A plain file takes the path where the folder has to go, so creating fails without
        // relying on file permissions, which an administrator account may pass over.
        writeTestFile(dir.filePath(QStringLiteral("Data Files/Proposals")), "a file in the way");
        ProposalList::Proposal made;
        QString error;
        QVERIFY(!ProposalList(dir.path()).create(QStringLiteral("Arts"), &made, &error));
        QVERIFY2(error.contains(QStringLiteral("Proposals")), qPrintable(error));
    }

    void removingDeletesOnlyTheProposalsOwnFiles()
    {
        QTemporaryDir dir;
        const ProposalList list(dir.path());
        ProposalList::Proposal arts;
        QString error;
        QVERIFY(list.create(QStringLiteral("Arts"), &arts, &error));
        // paletteFolder() ends with a slash, so a name can be added directly. The folder field
        // does not, which is why other tests put a slash between.
        writeTestFile(arts.paletteFolder() + QStringLiteral("Need Statement"), "needs");
        writeTestFile(arts.paletteFolder() + QStringLiteral(".hidden draft"), "draft");
        writeTestFile(arts.detailsFile(), filledIn().toJson());
        const QString outside = dir.filePath(QStringLiteral("outside"));
        writeTestFile(outside, "not the proposal's");
        // The link points out of the proposal. Removing has to delete the link and leave its
        // target, which is read again after the removal.
        QVERIFY(QFile::link(outside, arts.paletteFolder() + QStringLiteral("Link")));
        writeTestFile(list.first().paletteFolder() + QStringLiteral("First's part"), "first");

        QCOMPARE(list.entries(arts),
                 QStringList({ ".hidden draft", "Need Statement" })); // links are no entries
        QVERIFY2(list.remove(arts, &error), qPrintable(error));
        // The whole folder is gone, including the hidden draft, the link and the details file,
        // although entries() did not list the link or the details.
        QVERIFY(!QFileInfo::exists(arts.folder));
        QCOMPARE(readTestFile(outside), QByteArray("not the proposal's"));
        QCOMPARE(list.all(), QList<ProposalList::Proposal>({ list.first() }));

        // The first proposal cannot be removed. Its part is read afterwards to show that the
        // refusal comes before anything is deleted.
        QVERIFY(!list.remove(list.first(), &error));
        QVERIFY(error.contains(QStringLiteral("first proposal")));
        QCOMPARE(readTestFile(list.first().paletteFolder() + QStringLiteral("First's part")),
                 QByteArray("first"));
    }

    // One foreign file lies beside the palette folder and one in a folder inside it, so a check
    // that looks at just one level would miss a case.
    void removingStopsAtWhatIsNotTheProposals_data()
    {
        QTest::addColumn<QString>("foreign");
        QTest::newRow("a file beside the palette") << QStringLiteral("letter.doc");
        QTest::newRow("a folder in the palette") << QStringLiteral("Palette/Old drafts/a");
    }

    void removingStopsAtWhatIsNotTheProposals()
    {
        QFETCH(QString, foreign);
        QTemporaryDir dir;
        const ProposalList list(dir.path());
        ProposalList::Proposal arts;
        QString error;
        QVERIFY(list.create(QStringLiteral("Arts"), &arts, &error));
        writeTestFile(arts.paletteFolder() + QStringLiteral("Budget"), "budget");
        writeTestFile(arts.folder + QLatin1Char('/') + foreign, "the user's");
        QVERIFY(!list.remove(arts, &error));
        // The message is expected to name what blocks the removal. For "Palette/Old drafts/a" the
        // part before the last slash is "Palette/Old drafts", the unexpected folder. For
        // "letter.doc" that part is empty, so the file name itself is looked for.
        QVERIFY2(error.contains(foreign.section(QLatin1Char('/'), 0, -2).isEmpty()
                                    ? foreign
                                    : foreign.section(QLatin1Char('/'), 0, -2)),
                 qPrintable(error));
        // The budget is an ordinary part that could have been deleted, yet it must survive. The
        // folder has to be checked as a whole before the first file is removed, or a refusal would
        // leave half a proposal.
        QCOMPARE(readTestFile(arts.paletteFolder() + QStringLiteral("Budget")),
                 QByteArray("budget"));
        QCOMPARE(readTestFile(arts.folder + QLatin1Char('/') + foreign), QByteArray("the user's"));
    }

    void memoryIsKeptPerContentFolder()
    {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("config/Settings.ini"));
        // Both objects use the same settings file but different content folders, so values kept
        // under one shared name would show up in the other.
        const ProposalMemory portable(settings, QStringLiteral("/opt/tessaly"));
        const ProposalMemory installed(settings,
                                       QStringLiteral("/home/writer/.local/share/Tessaly"));
        QVERIFY(portable.setCurrentKey(QStringLiteral("Arts Grant")));
        QVERIFY(installed.setRemindedOn(today));
        // Reads through a new object, which shows that the key was kept in the settings and not
        // just in the object that set it.
        QCOMPARE(ProposalMemory(settings, QStringLiteral("/opt/tessaly")).currentKey(),
                 QStringLiteral("Arts Grant"));
        QCOMPARE(installed.currentKey(), QString());
        QCOMPARE(installed.remindedOn(), today);
        QCOMPARE(portable.remindedOn(), QDate());
    }

    // A carriage return with a line feed counts as one character: "one two", the line end and
    // "three" make 7 + 1 + 5 = 13. A word limit of 2 is then passed by 1 and a character limit of
    // 10 by 3. With a character limit the text shows the words too.
    void partCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DocumentLimit>("limit");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("shown");
        const QString crlf = QStringLiteral("one two\r\nthree");
        const DocumentLimit none;
        const DocumentLimit twoWords { 2, DocumentLimit::Words };
        const DocumentLimit tenCharacters { 10, DocumentLimit::Characters };
        QTest::newRow("no limit") << crlf << none << 3 << 13 << QStringLiteral("3 words");
        QTest::newRow("one word") << QStringLiteral("one") << none << 1 << 3 << "1 word";
        QTest::newRow("over in words")
            << crlf << twoWords << 3 << 13 << QStringLiteral("3 of 2 words, 1 over");
        QTest::newRow("over in characters")
            << crlf << tenCharacters << 3 << 13
            << QStringLiteral("3 words, 13 of 10 characters, 3 over");
        QTest::newRow("line ends of every kind count one")
            << QStringLiteral("a\nb\rc\r\n") << tenCharacters << 3 << 6
            << QStringLiteral("3 words, 6 of 10 characters");
        // Splits into a, line feed, carriage return, the pair, b, space, c, carriage return and d,
        // which makes 9 characters. The lone carriage return between c and d separates words,
        // hence 4.
        QTest::newRow("line ends side by side and inside words")
            << QStringLiteral("a\n\r\r\nb c\rd") << none << 4 << 9 << QStringLiteral("4 words");
        QTest::newRow("within") << QStringLiteral("one two") << twoWords << 2 << 7
                                << QStringLiteral("2 of 2 words");
    }

    void partCounts()
    {
        QFETCH(QString, text);
        QFETCH(DocumentLimit, limit);
        QFETCH(int, words);
        QFETCH(int, characters);
        QFETCH(QString, shown);
        const PartSummary part = PartSummary::ofText(QStringLiteral("Part"), text, limit);
        QVERIFY(!part.budget);
        QCOMPARE(part.words, words);
        QCOMPARE(part.characters, characters);
        QCOMPARE(part.countText(), shown);
        // Ties the number to the wording, so that the text speaks of being over exactly when
        // over() is positive.
        QCOMPARE(part.over() > 0, shown.contains(QStringLiteral("over")));
    }

    // A row labelled "Total requested" wins over "Total", so with 5 in B1 the result is 5 * 2 = 10
    // and not 5. Subtotals do not count as a total. The sum in the first row, 38500 + 10440 =
    // 48940, needs the formula to be worked out.
    void budgetTotals_data()
    {
        QTest::addColumn<QString>("rows"); // column A and B of each row, "|" between rows
        QTest::addColumn<double>("total"); // -1: none
        QTest::newRow("total row with a formula")
            << QStringLiteral("Salaries:38500|Travel:10440|Total:=SUM(B1:B2)") << 48940.0;
        QTest::newRow("total requested wins")
            << QStringLiteral("Total:5|Total requested:=B1*2") << 10.0;
        QTest::newRow("typed amounts") << QStringLiteral("GRAND TOTAL:$1,500.50") << 1500.5;
        QTest::newRow("subtotals only") << QStringLiteral("Personnel subtotal:59500") << -1.0;
        QTest::newRow("empty") << QString() << -1.0;
    }

    void budgetTotals()
    {
        QFETCH(QString, rows);
        QFETCH(double, total);
        QString text;
        for (const QString &row : rows.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QString label = row.section(QLatin1Char(':'), 0, 0);
            // Takes everything after the first colon and not just the next piece, because a
            // formula such as =SUM(B1:B2) has a colon of its own.
            const QString value = row.section(QLatin1Char(':'), 1);
            // Writes the row as six cells parted by tabs, each starting with a colon and the last
            // four empty. This is the form in which requestedTotal() and ofText() recognize a
            // budget.
            text += QStringLiteral(":%1\t:%2\t:\t:\t:\t:\r\n").arg(label, value);
        }
        const std::optional<double> found = PartSummary::requestedTotal(text);
        // The -1 in the table stands for no total. A missing total has to differ from a total of
        // zero, which is why the result is optional.
        QCOMPARE(found.has_value(), total >= 0);
        if (found)
            QCOMPARE(*found, total);
        if (!text.isEmpty())
            QVERIFY(PartSummary::ofText(QStringLiteral("Budget"), text, {}).budget);
    }

    void changedPartsAreReadAgain()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Timetable"));
        writeTestFile(file, "one two");
        PartCache cache;
        QCOMPARE(cache.summary(QStringLiteral("Timetable"), file, {}).words, 2);
        // Same size, other words, a later time: a save by any program.
        writeTestFile(file, "onetwo ");
        QFile touched(file);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        // Set 5 seconds ahead because both writes may fall within one step of the file system's
        // clock and would then carry the same time.
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
        touched.close();
        const PartSummary again
            = cache.summary(QStringLiteral("Timetable"), file, { 1, DocumentLimit::Words });
        QCOMPARE(again.words, 1);
        QCOMPARE(again.limit.count, 1); // the limit as given now, not as kept
        // This write takes the present time, which can be earlier than the one set ahead above. A
        // cache that reads again only for a later time would miss it, so any difference in time or
        // size has to count.
        writeTestFile(file, "one two three");
        QCOMPARE(cache.summary(QStringLiteral("Timetable"), file, {}).words, 3);
    }

    void unreadablePartSaysWhy()
    {
        QTemporaryDir dir;
        const PartSummary part
            = PartSummary::of(QStringLiteral("Gone"), dir.filePath(QStringLiteral("Gone")), {});
        // A failed read is reported in the summary itself and leaves the counts at zero, so
        // callers check the problem before they trust a count of 0 words.
        QVERIFY(!part.problem.isEmpty());
        QCOMPARE(part.words, 0);
    }
};

// Runs the tests with a core application and no display. The generated file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header, and it has
// to come after the class.
QTEST_GUILESS_MAIN(tst_Proposals)
#include "tst_proposals.moc"
