#pragma once

#include <QMainWindow>

class MenuBar;
class QMdiArea;

// The main frame: it carries the menu bar and holds the document windows.
class MainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainFrame(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdi; }
    // The program's menus on the frame's menu bar.
    MenuBar *menus() const { return m_menus; }
    void setMenus(MenuBar *menus) { m_menus = menus; }
    // Once every window has closed on Quit, the frame closes too.
    void allowClose() { m_quitting = true; }

Q_SIGNALS:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QMdiArea *m_mdi;
    MenuBar *m_menus = nullptr;
    bool m_quitting = false;
};
