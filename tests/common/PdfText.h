#pragma once
// The text of a PDF file as pdftotext gives it (-layout; pages split by form feeds), for tests
// that look at what a saved sheet says. Empty when pdftotext is missing.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

inline QString PdfText(const QString &APdf)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return {};
    QProcess p;
    p.start(program, {QStringLiteral("-layout"), APdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The same, page by page.
inline QStringList PdfPages(const QString &APdf)
{
    return PdfText(APdf).split(QChar(0x0C), Qt::SkipEmptyParts);
}
