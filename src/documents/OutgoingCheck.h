#pragma once

#include "documents/core/DocumentLimit.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;
class QWidget;
class Window;
struct WindowContext;

// What a proposal is checked for before it goes out, assembled or exported:
// parts whose edits are not saved yet, and parts over their funder's limit.
// Each is asked about; the writer goes on or stops.
class OutgoingCheck
{
public:
    OutgoingCheck(const WindowContext &context, QWidget *parent);

    // The open windows with unsaved changes to any of those palette entries
    // (names and files side by side): "Save" saves them, "Assemble Without
    // Them" goes on with the files as they are. False to stop: Cancel, or a
    // save that did not happen.
    bool unsavedParts(const QStringList &names, const QStringList &files);

    // Lists the lines of overLimit; true when there are none or the writer
    // goes on ("Assemble Anyway", "Export Anyway").
    bool overLimit(const QStringList &overLimit, const QString &command, const QString &goOn);

    // "Needs Statement: 2,140 of 2,000 words"; empty when within the limit.
    static QString
    overLimitLine(const QString &name, int words, int characters, const DocumentLimit &limit);
    // The parts an assembled proposal marks, counted as they stand now.
    static QStringList overLimitParts(const QTextDocument &document);

private:
    static bool showsFile(Window *window, const QString &file);

    const WindowContext &m_context;
    QWidget *m_parent;
};
