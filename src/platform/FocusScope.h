#pragma once
// Tells a widget when the keyboard focus enters it or one of its children, and when it leaves
// them. Frames use it for what they do on entry and exit: the application's focus changes are
// heard by one listener that all scopes share, so a frame needs no connection of its own and
// cannot hear of a change after it is gone.
//
// The scope is a plain member of the frame: declared after the widgets it concerns is not
// needed, but it must go before the frame's QWidget base deletes the children (which moves the
// focus), and a member always does.

#include <QPointer>
#include <functional>

class QWidget;

class TFocusScope {
public:
    explicit TFocusScope(QWidget *AScope);
    ~TFocusScope();
    TFocusScope(const TFocusScope &) = delete;
    TFocusScope &operator=(const TFocusScope &) = delete;

    // The focus moved from outside the scope (or from nowhere) to AFocus inside it.
    std::function<void(QWidget *AFrom, QWidget *AFocus)> OnEnter;
    // The focus moved from AFrom inside the scope to ATo outside it; ATo is null when the
    // program lost the focus to another program.
    std::function<void(QWidget *AFrom, QWidget *ATo)> OnLeave;

    // Whether AWidget is the scope's widget or one of its children.
    bool Contains(const QWidget *AWidget) const;
    QWidget *Widget() const { return FScope; }

private:
    friend class TFocusScopeHub;
    void FocusChanged(QWidget *AOld, QWidget *ANew);

    QPointer<QWidget> FScope;
};
