#include "FbTestDatabase.h"

#include "import/WOTImporter.h"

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

namespace {

// The list in AFolder of the source tree, imported into a temporary folder that lives as long
// as the test program.
QString ImportOnce(QTemporaryDir &ADir, const QString &AFolder, const QString &AName)
{
    const QString db = ADir.filePath(AName);
    WOTImport(QStringLiteral(DYS_SOURCE_DIR "/") + AFolder, db);
    return db;
}

} // namespace

QString FbTestMiniDatabase()
{
    static QTemporaryDir dir;
    static const QString path = ImportOnce(dir, QStringLiteral("db/mini"), QStringLiteral("mini.fdb"));
    return path;
}

QString FbTestSampleDatabase()
{
    static QTemporaryDir dir;
    static const QString path = ImportOnce(dir, QStringLiteral("db/sample/csv"), QStringLiteral("sample.fdb"));
    return path;
}
