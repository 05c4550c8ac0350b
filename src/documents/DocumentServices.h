#pragma once

#include "kit/core/TextCoding.h"

class FindWindow;
class ProposalDesk;
class TextWindow;
class Window;

// What the document and palette windows ask of the program beyond their own
// window: new documents, opening files, the start-up document, the Find
// dialog and the palette.
class DocumentServices
{
public:
    virtual ~DocumentServices() = default;

    virtual TextWindow *newDocument() = 0;
    // Opens a file's text as a budget when it is one and asText is false,
    // else as a document, keeping its coding.
    virtual void openDecoded(const QString &path,
                             const TextCoding::Decoded &decoded,
                             bool fromPalette,
                             bool asText = false)
        = 0;
    // The open document or budget window showing that file.
    virtual Window *windowOnFile(const QString &path) const = 0;
    // The start-up document holds the page setup; null once it was closed.
    virtual TextWindow *existingStartupDocument() const = 0;
    // The Find dialog of all documents.
    virtual FindWindow *findWindow() = 0;
    // The user's proposals and the one open, whose palette folder the
    // palette lists and Save To Palette writes into.
    virtual ProposalDesk *proposals() const = 0;
};
