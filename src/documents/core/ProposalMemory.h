#pragma once

#include <QDate>
#include <QString>

// What the program remembers about the user's proposals in its settings:
// which one is open, and the day the deadlines were last mentioned.
class ProposalMemory
{
public:
    // userFolder holds "Data Files": each such folder has its own memory.
    ProposalMemory(const QString &settingsFile, const QString &userFolder);

    // Empty: the first proposal.
    QString currentKey() const;
    // False when the settings could not be written.
    bool setCurrentKey(const QString &key) const;

    QDate remindedOn() const;
    bool setRemindedOn(const QDate &day) const;

private:
    QString key(const char *name) const;
    bool write(const char *name, const QVariant &value) const;
    QString read(const char *name) const;

    QString m_settingsFile;
    QString m_group;
};
