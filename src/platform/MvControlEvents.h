#pragma once
// The events the window layer's controls raise (the grid, the edits, the panels), in the
// form the program's windows hook them: a handler is a plain function object, unassigned by
// default, and its first argument is the control that raised it, as a TObject (every
// control that raises one is a TObject too, so model lists and controls share one
// sender type and TNotifyEvent). A key handler that sets its key to 0 (or a null
// character) swallows the key.

#include "MvClasses.h"

#include <QChar>
#include <Qt>
#include <functional>

// AKey is the Qt::Key; AShift the modifiers held (the keypad flag removed).
using TKeyEvent = std::function<void(TObject *ASender, int &AKey, Qt::KeyboardModifiers AShift)>;
// The character about to be typed.
using TKeyPressEvent = std::function<void(TObject *ASender, QChar &AKey)>;
using TMouseEvent = std::function<void(TObject *ASender, Qt::MouseButton AButton,
                                       Qt::KeyboardModifiers AShift, int X, int Y)>;
