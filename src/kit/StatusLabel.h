#pragma once

#include <QLabel>

// A label that shows a window's running status, such as a document's word
// count: screen readers find it with their status-bar command.
class StatusLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
};
