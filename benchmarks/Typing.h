#pragma once

// Keys as a writer types them: into the field that has the keyboard focus,
// in the active window, with what each key asked for done before the next.
#include "Comparison.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <functional>

// Untimed: the field takes the focus and its window becomes the active
// one, as when the writer clicks into it, and what that asks for is done.
// A field typed into without the focus skips the input method's queries
// and the program's own handling of the focus window that every key meets.
inline void focusField(QWidget *field)
{
    if (QApplication::focusWidget() != field) {
        field->activateWindow();
        field->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 200 && QApplication::focusWidget() != field; ++i)
            QTest::qWait(1);
    }
    QApplication::processEvents();
}

// A key typed, then everything it asked for done: the paint, and the work
// it left on a zero timer, which would otherwise run in a later key's time,
// perhaps the other field's.
inline void typeKey(QWidget *field, Qt::Key key, char text = 0)
{
    if (text)
        QTest::keyClick(field, text);
    else
        QTest::keyClick(field, key);
    QApplication::processEvents();
    QApplication::processEvents();
}

// One turn of each field: a few keys into the figure's field while it has
// the focus, then as many into the anchor's, each key timed on its own.
// Focus moves only between turns, as a writer's does.
inline void typeInTurns(benchmark::State &state,
                        Comparison &comparison,
                        QWidget *figure,
                        QWidget *anchor,
                        const std::function<void(QWidget *field, int key)> &type,
                        int &typed)
{
    constexpr int keys = 10;
    std::array<double, keys> figures {};
    std::array<double, keys> anchors {};
    focusField(figure);
    for (int i = 0; i < keys; ++i)
        figures[size_t(i)] = Comparison::milliseconds([&] { type(figure, typed + i); });
    focusField(anchor);
    for (int i = 0; i < keys; ++i)
        anchors[size_t(i)] = Comparison::milliseconds([&] { type(anchor, typed + i); });
    typed += keys;
    double total = 0;
    for (int i = 0; i < keys; ++i) {
        comparison.add(figures[size_t(i)], anchors[size_t(i)]);
        total += figures[size_t(i)];
    }
    state.SetIterationTime(total / 1000.0);
}
