#pragma once
// An action of a window or frame (a menu item, a button, a shortcut at once) whose handler
// the owner supplies as an event. An action without a handler is disabled, so its shortcut
// leaves the key to the focused control.

#include "MvClasses.h"

#include <QAction>
#include <QKeySequence>

class TMvAction : public QAction, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TMvAction)
    // AHint is shown as the tool tip and in the status bar.
    TMvAction(const QString &AName, const QString &ACaption, const QString &AHint, const QKeySequence &AShortcut,
              QObject *AParent);

    const TNotifyEvent &OnExecute() const { return FOnExecute; }
    // Enables the action exactly when AHandler is assigned (a hidden action stays disabled
    // until shown), then tells OnHandlerChanged.
    void SetOnExecute(TNotifyEvent AHandler);
    bool HasHandler() const { return static_cast<bool>(FOnExecute); }
    // For the owner of the action: a handler was given or taken away.
    TNotifyEvent OnHandlerChanged;
    // Runs the handler when the action is enabled and has one.
    void Execute();

private:
    TNotifyEvent FOnExecute;
};
