#pragma once

#include <QDialog>

struct WindowContext;
class QListWidget;
class QPushButton;

// Lists the databases of the menu and removes the selected ones, menu
// elements and files together.
class removeDBwindow : public QDialog
{
    Q_OBJECT

public:
    // databaseCount: the elements the Donor Databases array was given this run.
    removeDBwindow(const WindowContext &context, int databaseCount, QWidget *parent = nullptr);

    QListWidget *DBlist() const { return m_list; }
    QPushButton *rButton() const { return m_remove; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void change();
    void removeSelected();

    const WindowContext &m_context;
    int m_databaseCount;
    QListWidget *m_list;
    QPushButton *m_remove;
    QPushButton *m_cancel;
};
