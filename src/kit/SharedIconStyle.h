#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The program's style: the toolkit's own, except that each standard icon is
// made once for every window that shows it, and its pictures are decoded
// only when it is first drawn. Every document frame and its window menu ask
// for the same icons, most of which are never drawn. The first window's
// pictures are read as PNG by name, so no image plugin is loaded to draw it.
class SharedIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit SharedIconStyle(QStyle *base);

    // Puts it over the application's style, once.
    static void install();

    QIcon standardIcon(StandardPixmap icon,
                       const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> m_icons;
};
