#pragma once
// Tells a widget when the keyboard focus enters it or one of its children, and when it leaves
// them. Frames use it for what they do on entry and exit: the application's focus changes are
// heard by one listener that all scopes share, so a frame needs no connection of its own and
// cannot hear of a change after it is gone.
//
// The scope is a plain member of the frame (a QObject without a parent): declared after the widgets it concerns is not
// needed, but it must go before the frame's QWidget base deletes the children (which moves the
// focus), and a member always does.

#include <QObject>
#include <QPointer>

class QWidget;

class TFocusScope : public QObject {
    Q_OBJECT
public:
    explicit TFocusScope(QWidget *AScope);
    ~TFocusScope() override;

    // Whether AWidget is the scope's widget or one of its children.
    bool Contains(const QWidget *AWidget) const;
    QWidget *Widget() const { return FScope; }

signals:
    // The focus moved from outside the scope (or from nowhere) to AFocus inside it.
    void entered(QWidget *AFrom, QWidget *AFocus);
    // The focus moved from AFrom inside the scope to ATo outside it; ATo is null when the
    // program lost the focus to another program.
    void left(QWidget *AFrom, QWidget *ATo);

private:
    friend class TFocusScopeHub;
    void FocusChanged(QWidget *AOld, QWidget *ANew);

    QPointer<QWidget> FScope;
};
