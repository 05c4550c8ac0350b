/*
 * Wraps the delivery of every event in a catch-all, so an exception leaving an event handler ends
 * in a message box naming its class and then in a failure exit.
 */
#include "TessalyApplication.h"

#include <QMessageBox>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

TessalyApplication::TessalyApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tessaly"));
    setApplicationVersion(QStringLiteral("1.8"));
}

QString TessalyApplication::uncaughtMessage(const QString &errorClass)
{
    return QStringLiteral(
               "An exception of class %1 was not handled.\nThe application must shut down.")
        .arg(errorClass);
}

QString TessalyApplication::className(const std::exception &error)
{
    const char *mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below once the name is
    // copied. If it fails, the mangled name is used.
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

bool TessalyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        // shutDown() does not return, which is why the catch branches need no return value.
        shutDown(className(error));
    } catch (...) {
        shutDown(QStringLiteral("unknown"));
    }
}

void TessalyApplication::shutDown(const QString &errorClass)
{
    QMessageBox box(QMessageBox::Critical,
                    QStringLiteral("Tessaly"),
                    uncaughtMessage(errorClass),
                    QMessageBox::Ok);
    box.setAccessibleName(QStringLiteral("Tessaly"));
    box.exec();
    std::exit(EXIT_FAILURE);
}
