/*
 * Actions start disabled and become usable only through SetOnExecute; every triggered handler runs
 * through RunCommand, which hands it to TMvApplication::Guarded, so an exception is shown and
 * never unwinds into Qt.
 */
#include "MvActions.h"

#include "MvApplication.h"

TMvAction::TMvAction(const QString &AName, const QString &ACaption, const QString &AHint,
                     const QKeySequence &AShortcut, QObject *AParent)
    : QAction(ACaption, AParent)
{
    setObjectName(AName);
    setToolTip(AHint);
    setStatusTip(AHint);
    setShortcut(AShortcut);
    // SetOnExecute enables the action once a handler is given.
    setEnabled(false);
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

void TMvAction::SetOnExecute(TNotifyEvent AHandler)
{
    FOnExecute = std::move(AHandler);
    setEnabled(static_cast<bool>(FOnExecute));
    emit handlerChanged();
}

void TMvAction::Execute()
{
    // A disabled action does nothing even when triggered by hand.
    if (isEnabled() && FOnExecute)
        RunCommand([this] { FOnExecute(this); });
}

bool RunCommand(const std::function<void()> &AHandler)
{
    return TMvApplication::Guarded([&AHandler] {
        // True marks success; Guarded returns false only when AHandler throws.
        AHandler();
        return true;
    });
}

QMetaObject::Connection ConnectCommand(QAction *AAction, QObject *AContext, std::function<void()> AHandler)
{
    return QObject::connect(AAction, &QAction::triggered, AContext,
                            [AHandler = std::move(AHandler)] { RunCommand(AHandler); });
}
