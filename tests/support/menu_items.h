// A window's menu items found the way a user finds them: by the caption of
// the menu on the menu bar and the caption of the item in it.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>

// A caption as the menu shows it: "&UNDO" is "UNDO", "R&&D" is "R&D".
inline QString shownCaption(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// The item `item` of the menu `menu` on `window`'s menu bar, both named by
// their shown captions ("EDIT", "UNDO"). An item whose caption goes on with
// words that change ("UNDO PAINT") is found by its first words when no
// caption is exactly `item`. Ends the test program when there is no such
// item: the test names a command the window does not have.
inline QAction* menuItem(QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->menu() || shownCaption(top->text()) != menu) continue;
        QAction* firstWords = nullptr;
        for (QAction* a : top->menu()->actions()) {
            const QString caption = shownCaption(a->text());
            if (caption == item) return a;
            if (!firstWords && caption.startsWith(item + QLatin1Char(' '))) firstWords = a;
        }
        if (firstWords) return firstWords;
    }
    qFatal("No menu item %s > %s in %s", qPrintable(menu), qPrintable(item),
           qPrintable(window.objectName()));
}
