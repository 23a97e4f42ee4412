/*
 * Keeps help topic numbers as a dynamic property on widgets and resolves a widget to a topic by
 * walking up its parents. An application-wide event filter, installed at most once, catches F1
 * where the key event starts and shows that widget's topic.
 */
#include "uHelpContext.h"

#include "MvHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace {
const char *const HelpContextProperty = "helpContext";
}

void SetHelpContext(QWidget *AWidget, THelpContext AContext)
{
    AWidget->setProperty(HelpContextProperty, int(AContext));
}

THelpContext HelpContext(const QWidget *AWidget)
{
    // A widget without the property reads as 0 through toInt.
    return static_cast<THelpContext>(AWidget->property(HelpContextProperty).toInt());
}

THelpContext EffectiveHelpContext(const QWidget *AWidget)
{
    for (const QWidget *w = AWidget; w; w = w->parentWidget()) {
        // The first non-zero number on the way up wins, so a panel's number overrides its page's
        // and its window's.
        if (const THelpContext context = HelpContext(w))
            return context;
    }
    return hcNone;
}

void ShowHelpFor(const QWidget *AWidget)
{
    THelpContext context = AWidget ? EffectiveHelpContext(AWidget) : hcNone;
    if (context == hcNone && AWidget)
        context = HelpContext(AWidget->window());
    if (context != hcNone)
        MvShowHelp(context);
}

namespace {

// F1 anywhere in the program: the topic of the widget that has the focus.
class THelpKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(AEvent);
        // Plain F1 only: the keypad flag is ignored, and any other modifier lets the key through.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A key event travels from the focused widget up its parents; it is taken where it starts.
        QWidget *focus = QApplication::focusWidget();
        auto *widget = qobject_cast<QWidget *>(AWatched);
        // Without a focused widget the active window is where the key starts.
        if (!widget || widget != (focus ? focus : QApplication::activeWindow()))
            return false;
        ShowHelpFor(widget);
        // The key is consumed, so the focused control never sees F1.
        return true;
    }
};

} // namespace

void InstallHelpKey()
{
    // The static pointer makes later calls return at once; the filter is parented to qApp and
    // lives as long as it.
    static THelpKeyFilter *filter = nullptr;
    if (filter)
        return;
    filter = new THelpKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

#include "uHelpContext.moc"
