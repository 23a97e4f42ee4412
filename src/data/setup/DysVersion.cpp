#include "setup/DysVersion.h"

#include "access/DbAccess.h"

#include <QRegularExpression>

namespace DysVersion {

QString Number()
{
    return QStringLiteral(DYS_VERSION_NUMBER);
}

QString BuildDate()
{
    return QStringLiteral(DYS_BUILD_DATE);
}

QString EngineVersion()
{
    return DbClientVersion();
}

QString EngineText(const QString &AVersion)
{
    // "LI-V6.3.11.33637 Firebird 3.0": platform, the version in the numbering kept for old
    // clients (6.3), then Firebird's release and build, and the name with Firebird's own
    // major and minor version.
    static const QRegularExpression full(
        QStringLiteral("^[A-Z]{2}-[A-Z]\\d+\\.\\d+\\.(\\d+)\\.(\\d+)\\s+Firebird\\s+(\\d+\\.\\d+)\\b"));
    const QRegularExpressionMatch m = full.match(AVersion);
    if (m.hasMatch())
        return QStringLiteral("Firebird %1.%2.%3").arg(m.captured(3), m.captured(1), m.captured(2));
    return AVersion.isEmpty() ? QStringLiteral("nieznany") : AVersion;
}

QString Text(const QString &AProgram)
{
    return QStringLiteral("%1 %2\nData kompilacji: %3\nSilnik bazy danych: %4\n")
        .arg(AProgram, Number(), BuildDate(), EngineText(EngineVersion()));
}

} // namespace DysVersion
