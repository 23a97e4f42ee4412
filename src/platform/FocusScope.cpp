#include "FocusScope.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

// The one listener on the application's focus changes; it hands each change to every scope
// alive at that moment. Scopes come and go while a change is handed out (a frame entered may
// create or close a window), so each is looked up again before it is told.
class TFocusScopeHub {
public:
    static void Add(TFocusScope *AScope)
    {
        Scopes().push_back(AScope);
        Listen();
    }

    static void Remove(TFocusScope *AScope) { std::erase(Scopes(), AScope); }

private:
    static std::vector<TFocusScope *> &Scopes()
    {
        static std::vector<TFocusScope *> scopes;
        return scopes;
    }

    // Connects once per application object (a test program may make a new one).
    static void Listen()
    {
        static QPointer<QObject> listener;
        if (listener || !qApp)
            return;
        listener = new QObject(qApp);
        QObject::connect(qApp, &QApplication::focusChanged, listener, [](QWidget *AOld, QWidget *ANew) {
            const std::vector<TFocusScope *> current = Scopes();
            for (TFocusScope *scope : current) {
                if (std::find(Scopes().begin(), Scopes().end(), scope) != Scopes().end())
                    scope->FocusChanged(AOld, ANew);
            }
        });
    }
};

TFocusScope::TFocusScope(QWidget *AScope) : FScope(AScope)
{
    TFocusScopeHub::Add(this);
}

TFocusScope::~TFocusScope()
{
    TFocusScopeHub::Remove(this);
}

bool TFocusScope::Contains(const QWidget *AWidget) const
{
    return AWidget && FScope && (AWidget == FScope || FScope->isAncestorOf(AWidget));
}

void TFocusScope::FocusChanged(QWidget *AOld, QWidget *ANew)
{
    const bool wasInside = Contains(AOld);
    const bool isInside = Contains(ANew);
    if (isInside && !wasInside)
        emit entered(AOld, ANew);
    else if (wasInside && !isInside)
        emit left(AOld, ANew);
}
