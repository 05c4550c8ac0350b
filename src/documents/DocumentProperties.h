#pragma once

#include <QString>

// What an exported file says of itself: its title and author.
struct DocumentProperties
{
    QString title;
    QString author;
};
