#include "platform/QtDesktop.h"

#include <QDir>
#include <QTest>

class tst_QtDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileDialogsStartWhereTheWorkIs()
    {
        QtDesktop desktop;
        QCOMPARE(desktop.startFolder(), QDir::homePath());
        QCOMPARE(desktop.startPath(QStringLiteral("Untitled")),
                 QDir::home().filePath(QStringLiteral("Untitled")));

        // The folder of the last file chosen in either dialog comes next.
        desktop.remember(QStringLiteral("/srv/grants/Letter"));
        QCOMPARE(desktop.startFolder(), QStringLiteral("/srv/grants"));
        QCOMPARE(desktop.startPath(QStringLiteral("Untitled")),
                 QStringLiteral("/srv/grants/Untitled"));
        // A cancelled dialog chose nothing.
        desktop.remember(QString());
        QCOMPARE(desktop.startFolder(), QStringLiteral("/srv/grants"));
        // A document's own file is where its Save As starts.
        QCOMPARE(desktop.startPath(QStringLiteral("/home/a/Budget")),
                 QStringLiteral("/home/a/Budget"));
    }
};

QTEST_MAIN(tst_QtDesktop)
#include "tst_qtdesktop.moc"
