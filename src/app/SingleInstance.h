#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>

// One program per "Data Files" folder: the first start holds a lock in the
// folder and listens; a later start on the same folder hands its files to
// it and ends. A lock left by a program that died is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // userFolder holds "Data Files".
    explicit SingleInstance(const QString &userFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when no other living program holds the folder; this one then
    // holds it and listens. A lock that cannot be made at all (a read-only
    // folder) is no reason to refuse to start.
    bool claim();
    // Hands the files to the program holding the folder; false when it did
    // not answer within the time.
    bool handOver(const QStringList &files, int milliseconds = 5000);

    QString lockPath() const { return m_lockPath; }
    QString serverName() const { return m_serverName; }

Q_SIGNALS:
    void filesHandedOver(const QStringList &files);

private:
    void readFrom(QLocalSocket *socket);

    QString m_lockPath;
    QString m_serverName;
    QLockFile m_lock;
    QLocalServer m_server;
};
