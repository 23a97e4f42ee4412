#include "DysConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

QString DysDefaultDBPassword()
{
    return QStringLiteral("qmv574");
}

namespace {
const QString SectionDB = QStringLiteral("DB");
const QString KeyServer = QStringLiteral("DBComputerName");
const QString KeyFile = QStringLiteral("DBFileName");
const QString KeyPassword = QStringLiteral("DBPassword");
} // namespace

TDysConfig::TDysConfig(QString AProgramDir, QString AMachineFile)
    : FProgramDir(std::move(AProgramDir)), FMachineFile(std::move(AMachineFile))
{
}

QString TDysConfig::DefaultMachineFile()
{
#ifdef Q_OS_WIN
    return {};
#else
    return QStringLiteral("/etc/dystanser/DYS.ini");
#endif
}

void TDysConfig::ReadDBParams(TDysDBLocation &ALocation) const
{
#ifdef Q_OS_WIN
    {
        // The registry key, read-only, never created: when it exists it alone decides.
        QSettings key(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessor\\DYS"), QSettings::NativeFormat);
        if (!key.childKeys().isEmpty() || !key.childGroups().isEmpty()) {
            if (key.contains(KeyServer)) ALocation.DBServer = key.value(KeyServer).toString();
            if (key.contains(KeyFile)) ALocation.DBFileName = key.value(KeyFile).toString();
            if (key.contains(KeyPassword)) ALocation.DBPassword = key.value(KeyPassword).toString();
            return;
        }
    }
#endif
    if (!FMachineFile.isEmpty() && QFileInfo::exists(FMachineFile)) {
        TIniFile machine;
        if (machine.Load(FMachineFile)) {
            if (machine.ValueExists(SectionDB, KeyServer))
                ALocation.DBServer = machine.ReadString(SectionDB, KeyServer, {});
            if (machine.ValueExists(SectionDB, KeyFile))
                ALocation.DBFileName = machine.ReadString(SectionDB, KeyFile, {});
            if (machine.ValueExists(SectionDB, KeyPassword))
                ALocation.DBPassword = machine.ReadString(SectionDB, KeyPassword, {});
        }
        return;
    }
    TIniFile local;
    if (!local.Load(QDir(FProgramDir).filePath(QString::fromLatin1(IniFileName))) ||
        !local.SectionExists(SectionDB))
        return;
    ALocation.DBServer = local.ReadString(SectionDB, KeyServer, ALocation.DBServer);
    ALocation.DBFileName = local.ReadString(SectionDB, KeyFile, ALocation.DBFileName);
    ALocation.DBPassword = local.ReadString(SectionDB, KeyPassword, ALocation.DBPassword);
}

bool TIniFile::Load(const QString &AFileName)
{
    FSections.clear();
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // Files written on Windows may be UTF-8 with a byte-order mark or the Central European
    // code page; take UTF-8 when it decodes cleanly.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QString section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            FSections[section];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        FSections[section].insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return true;
}

bool TIniFile::SectionExists(const QString &ASection) const
{
    return FSections.contains(ASection.toLower());
}

bool TIniFile::ValueExists(const QString &ASection, const QString &AKey) const
{
    const auto s = FSections.constFind(ASection.toLower());
    return s != FSections.constEnd() && s->contains(AKey.toLower());
}

QString TIniFile::ReadString(const QString &ASection, const QString &AKey, const QString &ADefault) const
{
    const auto s = FSections.constFind(ASection.toLower());
    if (s == FSections.constEnd())
        return ADefault;
    return s->value(AKey.toLower(), ADefault);
}
