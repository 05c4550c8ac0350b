#pragma once

#include <QDialog>

class App;
class QListWidget;
class QPushButton;

// Lists the databases of the menu and removes the selected ones, menu
// elements and files together.
class removeDBwindow : public QDialog
{
    Q_OBJECT

public:
    explicit removeDBwindow(App &app, QWidget *parent = nullptr);

    QListWidget *DBlist() const { return m_list; }
    QPushButton *rButton() const { return m_remove; }

private:
    void change();
    void removeSelected();

    App &m_app;
    QListWidget *m_list;
    QPushButton *m_remove;
    QPushButton *m_cancel;
};
