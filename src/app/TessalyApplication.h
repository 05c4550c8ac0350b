#pragma once

#include <QApplication>

// Ends the program with a message when an error escapes every handler.
class TessalyApplication : public QApplication
{
    Q_OBJECT

public:
    TessalyApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static QString uncaughtMessage(const QString &errorClass);
    static QString className(const std::exception &error);

private:
    [[noreturn]] void shutDown(const QString &errorClass);
};
