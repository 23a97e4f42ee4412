#pragma once
// An action of a window or frame (a menu item, a button, a shortcut at once) whose handler
// the owner supplies as an event. An action without a handler is disabled, so its shortcut
// leaves the key to the focused control.
//
// A command is where an error stops: an exception its handler raises (a refusal the user
// caused, a file that cannot be written) is shown as a message and the program goes on, and
// nothing unwinds through the menu, shortcut or button code of Qt that ran the command.

#include "MvClasses.h"

#include <QAction>
#include <QKeySequence>
#include <functional>

class TMvAction : public QAction, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TMvAction)
    // AHint is shown as the tool tip and in the status bar.
    TMvAction(const QString &AName, const QString &ACaption, const QString &AHint, const QKeySequence &AShortcut,
              QObject *AParent);

    const TNotifyEvent &OnExecute() const { return FOnExecute; }
    // Enables the action exactly when AHandler is assigned (a hidden action stays disabled
    // until shown), then emits handlerChanged.
    void SetOnExecute(TNotifyEvent AHandler);
    bool HasHandler() const { return static_cast<bool>(FOnExecute); }
    // Runs the handler when the action is enabled and has one; its error is shown
    // (TMvApplication::ShowCurrentException) and goes no further.
    void Execute();

signals:
    // For the owner of the action: a handler was given or taken away.
    void handlerChanged();

private:
    TNotifyEvent FOnExecute;
};

// Runs AHandler whenever AAction is triggered while AContext lives, as a command: an error it
// raises is shown and goes no further.
QMetaObject::Connection ConnectCommand(QAction *AAction, QObject *AContext, std::function<void()> AHandler);

// Runs AHandler as a command does: an error it raises is shown, and false returned.
bool RunCommand(const std::function<void()> &AHandler);
