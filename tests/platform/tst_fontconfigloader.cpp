/*
 * Compares a program that reads its fonts through the loader with one that does not. The test
 * starts its own executable again with a special argument; that child skips the loader, prints its
 * locale and fonts and ends. The parent describes itself with the same function, and the two
 * outputs must match byte for byte.
 */
#include "platform/DesignFont.h"
#include "platform/FontConfigLoader.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

const char *const plainChild = "--plain";

// What a program sees of its locale and its fonts once it is up.
QByteArray startedState()
{
    // Given a null pointer, setlocale only reports the locale and leaves it unchanged.
    QByteArray state = QByteArray(std::setlocale(LC_ALL, nullptr)) + '\n';
    for (int size : { 9, 12 }) {
        const QFontInfo design(DesignFont::genevaPoints(size));
        state += design.family().toUtf8() + ' ' + QByteArray::number(design.pixelSize()) + '\n';
    }
    state += QFontDatabase::families().join(u'\n').toUtf8();
    return state;
}

} // namespace

// Started as the program starts: the reader first, then the application.
class tst_FontConfigLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theProgramSeesWhatItWouldWithoutTheReader()
    {
        QProcess plain;
        plain.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(plainChild) });
        QVERIFY(plain.waitForFinished());
        QCOMPARE(plain.exitCode(), 0);
        const QByteArray seen = startedState();
        QVERIFY(seen.contains(QFontDatabase::families().value(0).toUtf8()));
        QCOMPARE(seen, plain.readAllStandardOutput());
        QCOMPARE(DesignFont::genevaPoints(12).family(), QStringLiteral("Geneva"));
    }

    void waitingTwiceIsWaitingOnce()
    {
        // By now main has already waited for a loader of its own, and the application is running.
        FontConfigLoader again;
        again.wait();
        again.wait();
        QVERIFY(!QFontDatabase::families().isEmpty());
    }
};

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which reads it; the child process inherits it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], plainChild) == 0) {
        QApplication application(argc, argv);
        std::fputs(startedState().constData(), stdout);
        return 0;
    }
    // Starts before the application exists, and the wait comes before any test asks for fonts.
    FontConfigLoader fonts;
    QApplication application(argc, argv);
    fonts.wait();
    tst_FontConfigLoader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontconfigloader.moc"
