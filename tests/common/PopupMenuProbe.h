#pragma once
// Opens a grid's pop-up menu the way the user does (a right click, the Menu key, Shift+F10)
// and reports what came up: the texts of its visible items and where it stood.

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

struct TOpenedMenu {
    bool Opened = false;
    QStringList Items; // visible items other than separators, in order
    QPoint Place;      // the menu's top-left corner on the screen
};

enum class TMenuTrigger { RightClick, MenuKey, ShiftF10 };

inline const char *MenuTriggerName(TMenuTrigger ATrigger)
{
    switch (ATrigger) {
    case TMenuTrigger::RightClick:
        return "right click";
    case TMenuTrigger::MenuKey:
        return "Menu key";
    default:
        return "Shift+F10";
    }
}

// AGrid has the focus; a right click is made at AClickPos of its viewport.
inline TOpenedMenu OpenPopupMenu(QAbstractScrollArea *AGrid, TMenuTrigger ATrigger, const QPoint &AClickPos = {5, 30})
{
    TOpenedMenu result;
    QTimer::singleShot(0, [&result] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        result.Opened = true;
        result.Place = menu->pos();
        for (const QAction *a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                result.Items << a->text().section(u'\t', 0, 0);
        menu->close();
    });
    switch (ATrigger) {
    case TMenuTrigger::RightClick: {
        // What the window system delivers for a right click.
        QContextMenuEvent event(QContextMenuEvent::Mouse, AClickPos, AGrid->viewport()->mapToGlobal(AClickPos));
        QApplication::sendEvent(AGrid->viewport(), &event);
        break;
    }
    case TMenuTrigger::MenuKey:
        QTest::keyClick(AGrid, Qt::Key_Menu);
        break;
    case TMenuTrigger::ShiftF10:
        QTest::keyClick(AGrid, Qt::Key_F10, Qt::ShiftModifier);
        break;
    }
    QApplication::processEvents(); // the probe has run, whether a menu came or not
    return result;
}
