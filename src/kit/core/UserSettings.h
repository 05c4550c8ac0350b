#pragma once

#include <QString>

#include <functional>

class QSettings;

// The small settings file in the user's configuration folder: what the
// program keeps beside the user's files, never inside them.
class UserSettings
{
public:
    using Edit = std::function<void(QSettings &)>;
    using Reader = std::function<void(const QSettings &)>;

    static QString fileName();
    // The message for a settings file that could not be written.
    static QString writeFailure(const QString &fileName, const QString &reason = defaultReason());

    // Makes the edit on a copy of the file, reads the copy back to see that
    // it holds every setting, and only then replaces the file through the
    // checked save: a failure leaves the old file whole and comes back as a
    // message. A file with lines the settings cannot read is not rewritten,
    // since the rewrite would drop them; one that holds the change already
    // is not written again.
    static bool change(const QString &fileName, const Edit &edit, QString *error);
    // Reads the file as change() last left it.
    static void read(const QString &fileName, const Reader &reader);

private:
    static QString defaultReason();
    // The edit made on a copy of old, and the copy read back whole; the
    // reason, for the message, when it is not.
    static bool
    editedCopy(const QByteArray &old, const Edit &edit, QByteArray *edited, QString *reason);
    // The same, with the copy in a new folder made from scratchTemplate.
    static bool editedCopyIn(const QString &scratchTemplate,
                             const QByteArray &old,
                             const Edit &edit,
                             QByteArray *edited,
                             QString *reason);
    // A failure of the checked save, which names the file and the reason.
    static QString saveFailure(const QString &fileName, const QString &sentence);
};
