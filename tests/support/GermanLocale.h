#pragma once

#include <QLocale>

// Makes German (decimal comma, dot grouping) the default locale for one
// scope, so number handling that leans on the default locale shows.
class GermanLocale
{
public:
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(m_before); }
    GermanLocale(const GermanLocale &) = delete;
    GermanLocale &operator=(const GermanLocale &) = delete;

private:
    QLocale m_before;
};
