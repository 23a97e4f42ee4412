#include "FbTestDatabase.h"

#include "WOTImporter.h"

#include <QDir>
#include <QTemporaryDir>

TDbConnectionParams FbTestLocalParams(const QString &APath, const QString &AUser, const QString &ARole)
{
    TDbConnectionParams p;
    p.User_Name = AUser;
    p.RoleName = ARole;
    p.CharacterSet = QStringLiteral("UNICODE_FSS");
    p.Protocol = QStringLiteral("local");
    p.Database = APath;
    return p;
}

QString FbTestMiniDatabase()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString db = dir.filePath(QStringLiteral("mini.fdb"));
        WOTImport(QStringLiteral(DYS_SOURCE_DIR "/db/mini"), db);
        return db;
    }();
    return path;
}
