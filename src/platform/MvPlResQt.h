#pragma once
// Qt's own texts in Polish: the buttons of its dialogs and button boxes, the edit menus, the
// file dialog. Qt's Polish translation gives most of them; the program's catalogue (MvPlRes)
// decides where the two differ ("Prze&rwij" for Abort, "&Powtórz" for Retry, ...), and gives
// all of them when Qt's translation files are missing.

#include <QHash>
#include <QTranslator>

class QCoreApplication;

// Call first in main(), right after the application object is made and before any window or
// data module: makes the Polish locale the default one (numbers, dates, collation) and
// installs Qt's Polish translation with the program's overrides on top. Calling it again
// changes nothing.
void InstallPolishMessages(QCoreApplication &AApp);

// Answers the catalogue's text for a Qt source text where Qt's translation (when given)
// says something else; empty for everything else, so the next translator is asked.
class TMvPlTranslator : public QTranslator {
    Q_OBJECT
public:
    explicit TMvPlTranslator(const QTranslator *AQtTranslation, QObject *AParent = nullptr);

    QString translate(const char *AContext, const char *ASourceText, const char *ADisambiguation = nullptr,
                      int AN = -1) const override;
    bool isEmpty() const override { return FTexts.isEmpty(); }
    // How many of Qt's texts this translator replaces.
    int Count() const { return static_cast<int>(FTexts.size()); }

private:
    QHash<QByteArray, QString> FTexts; // context + '\0' + source text -> Polish
};
