/*
 * Checks that a CommandTarget finds its handlers by name in any letter case, passes an index to
 * array handlers and returns what the handler returned. Target registers a few handlers that log
 * their runs, so each test row can tell which one ran as well as what came back.
 */
#include "kit/core/CommandTarget.h"

#include <QTest>

namespace {

// Handlers registered the way windows and fields register theirs.
class Target : public CommandTarget
{
public:
    Target()
    {
        addHandler(QStringLiteral("FileSave"), [this] { return ran(QStringLiteral("save")); });
        addHandler(QStringLiteral("EditCopy"), [this] { return ran(QStringLiteral("copy")); });
        // Registered but declining, which tells a command that is known from one that is handled.
        addHandler(QStringLiteral("EditPaste"), [] { return false; });
        addArrayHandler(QStringLiteral("FontName"),
                        [this](int index) { return ran(QStringLiteral("font %1").arg(index)); });
        addHandler(QStringLiteral("Zoom"), [this] { return ran(QStringLiteral("zoom")); });
        // A second registration takes the first one's place.
        addHandler(QStringLiteral("editcopy"),
                   [this] { return ran(QStringLiteral("copy again")); });
    }

    // What the handlers ran, in order; a command that finds no handler leaves it empty.
    QStringList runs;

private:
    bool ran(const QString &what)
    {
        runs.append(what);
        return true;
    }
};

} // namespace

class tst_CommandTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandsAreFoundByNameIgnoringCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("run");
        QTest::newRow("as registered") << "FileSave" << -1 << true << "save";
        QTest::newRow("other case") << "FILESAVE" << -1 << true << "save";
        // The name was registered twice in different case, and the later handler runs alone.
        QTest::newRow("last of two") << "EditCopy" << -1 << true << "copy again";
        QTest::newRow("array item") << "fontname" << 3 << true << "font 3";
        QTest::newRow("first in order") << "editpaste" << -1 << false << "";
        QTest::newRow("last in order") << "zoom" << -1 << true << "zoom";
        QTest::newRow("unknown") << "EditCut" << -1 << false << "";
        QTest::newRow("prefix only") << "File" << -1 << false << "";
    }

    void commandsAreFoundByNameIgnoringCase()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(bool, handled);
        QFETCH(QString, run);
        Target target;
        QCOMPARE(target.handleCommand(name, index), handled);
        QCOMPARE(target.runs, run.isEmpty() ? QStringList() : QStringList { run });
        // editpaste counts as served although its handler returns false; only the two names
        // without a handler do not.
        const bool known = name.compare(QStringLiteral("EditCut"), Qt::CaseInsensitive) != 0
            && name != QStringLiteral("File");
        QCOMPARE(target.servesCommand(name), known);
    }

    void namesAreListedOnceInLowerCase()
    {
        Target target;
        QStringList names = target.commandNames();
        // Sorted first, so the test does not depend on the order in which the names are listed.
        names.sort();
        QCOMPARE(names, QStringList({ "editcopy", "editpaste", "filesave", "fontname", "zoom" }));
    }
};

QTEST_MAIN(tst_CommandTarget)
#include "tst_commandtarget.moc"
