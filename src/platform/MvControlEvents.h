#pragma once
// The events the kit's edit controls raise, in the form the program's windows hook them:
// a handler is a plain function object, unassigned by default. A key handler that sets its
// key to 0 (or a null character) swallows the key.

#include <QChar>
#include <Qt>
#include <functional>

class QObject;

using TControlNotifyEvent = std::function<void(QObject *ASender)>;
// AKey is the Qt::Key; AShift the modifiers held (the keypad flag removed).
using TControlKeyEvent = std::function<void(QObject *ASender, int &AKey, Qt::KeyboardModifiers AShift)>;
// The character about to be typed.
using TControlKeyPressEvent = std::function<void(QObject *ASender, QChar &AKey)>;
