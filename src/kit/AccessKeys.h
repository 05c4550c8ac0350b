#pragma once

class QWidget;

// Gives every button of a dialog an access key (Alt and the underlined
// character), in reading order so the first controls get their first
// letters, then every label that names a field (its buddy) one of those
// left, in the same order; keys already marked in the dialog are kept and
// left to their controls. The captions stay the design's: only the mark is
// added.
class AccessKeys
{
public:
    static void give(QWidget *dialog);
};
