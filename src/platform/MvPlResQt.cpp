#include "MvPlResQt.h"

#include "MvPlResScreen.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>

namespace {

struct TQtText {
    const char *Context;
    const char *Source;
    const char *Polish;
};

// The standard buttons as Qt names them in its dialogs and button boxes.
const TQtText QtTexts[] = {
    {"QPlatformTheme", "OK", MvPlRes::SMsgDlgOK},
    {"QPlatformTheme", "&Yes", MvPlRes::SMsgDlgYes},
    {"QPlatformTheme", "&No", MvPlRes::SMsgDlgNo},
    {"QPlatformTheme", "Cancel", MvPlRes::SMsgDlgCancel},
    {"QPlatformTheme", "Help", MvPlRes::SHelpButton},
    {"QPlatformTheme", "Close", MvPlRes::SCloseButton},
    {"QPlatformTheme", "Abort", MvPlRes::SMsgDlgAbort},
    {"QPlatformTheme", "Retry", MvPlRes::SMsgDlgRetry},
    {"QPlatformTheme", "Ignore", MvPlRes::SMsgDlgIgnore},
    {"QPlatformTheme", "Yes to &All", MvPlRes::SMsgDlgYesToAll},
    {"QPlatformTheme", "N&o to All", MvPlRes::SMsgDlgNoToAll},
    // Key names in the shortcuts the menus show: the key is "Enter" on a Polish keyboard
    // whichever of the two it is, and the arrows are named as the help names them.
    {"QShortcut", "Return", "Enter"},
    {"QShortcut", "Up", "Strzałka w górę"},
    {"QShortcut", "Down", "Strzałka w dół"},
    {"QShortcut", "Left", "Strzałka w lewo"},
    {"QShortcut", "Right", "Strzałka w prawo"},
};

QByteArray Key(const char *AContext, const char *ASource)
{
    QByteArray key(AContext);
    key += '\0';
    key += ASource;
    return key;
}

} // namespace

TMvPlTranslator::TMvPlTranslator(const QTranslator *AQtTranslation, QObject *AParent) : QTranslator(AParent)
{
    for (const TQtText &t : QtTexts) {
        const QString polish = QString::fromUtf8(t.Polish);
        if (AQtTranslation && AQtTranslation->translate(t.Context, t.Source) == polish)
            continue; // Qt already says it
        FTexts.insert(Key(t.Context, t.Source), polish);
    }
}

QString TMvPlTranslator::translate(const char *AContext, const char *ASourceText, const char *ADisambiguation,
                                   int AN) const
{
    if (!AContext || !ASourceText)
        return QString();
    return FTexts.value(Key(AContext, ASourceText));
}

void InstallPolishMessages(QCoreApplication &AApp)
{
    static QPointer<TMvPlTranslator> installed;
    if (installed)
        return;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    auto *qt = new QTranslator(&AApp);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const bool found =
        qt->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || qt->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    if (found)
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    // Installed last, so it is asked first.
    installed = new TMvPlTranslator(found ? qt : nullptr, &AApp);
    QCoreApplication::installTranslator(installed);
}
