#include "DysConfig.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringDecoder>

#include <optional>

#ifdef Q_OS_WIN
#include <QSettings>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
// The Central European Windows code page (windows-1250), in which Notepad on a Polish
// Windows saves an ini file: 0x00-0x7F as ASCII, the upper half by this table.
QString DecodeWindows1250(const QByteArray &ABytes)
{
    static const char16_t upper[128] = {
        0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039,
        0x015A, 0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
        0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
        0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
        0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
        0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
        0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
        0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
        0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
        0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
    QString text;
    text.reserve(ABytes.size());
    for (const char c : ABytes) {
        const auto b = static_cast<unsigned char>(c);
        text += QChar(b < 0x80 ? char16_t(b) : upper[b - 0x80]);
    }
    return text;
}

// The text of a settings file. Files written on Windows may be UTF-8 with a byte-order mark
// or the Central European code page; UTF-8 is taken when it decodes cleanly.
QString IniText(const QByteArray &ABytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(ABytes);
    if (utf8.hasError())
        text = DecodeWindows1250(ABytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The name of the section a line "[name]" opens, in lower case; nothing for any other line.
// Reading and saving the settings both go by this and by IniKey, so that the setting the
// programs save is the one they read.
std::optional<QString> IniSection(const QString &ALine)
{
    const QString line = ALine.trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']'))
        return line.mid(1, line.size() - 2).trimmed().toLower();
    return std::nullopt;
}

// The key of a line "key=value", in lower case; empty for a comment (';', '#') or any other
// line. (A section line is told apart first.)
QString IniKey(const QString &ALine)
{
    const QString line = ALine.trimmed();
    if (line.startsWith(u';') || line.startsWith(u'#'))
        return {};
    const qsizetype eq = line.indexOf(u'=');
    return eq > 0 ? line.left(eq).trimmed().toLower() : QString();
}

// A file named relative to the program's folder, as the default is; a path with a server is
// the server's business and stays as written.
void ResolveAgainst(const QString &AProgramDir, TDysDBLocation &ALocation)
{
    if (!ALocation.DBServer.trimmed().isEmpty() || ALocation.DBFileName.trimmed().isEmpty())
        return;
    // A Windows path (a drive letter, or a share that begins with backslashes) is absolute
    // wherever the file is read.
    const QString name = ALocation.DBFileName.trimmed();
    const bool windowsAbsolute = name.startsWith(u'\\') || (name.size() >= 2 && name.at(0).isLetter() && name.at(1) == u':');
    if (!windowsAbsolute && QFileInfo(ALocation.DBFileName).isRelative())
        ALocation.DBFileName = QDir::cleanPath(QDir(AProgramDir).absoluteFilePath(ALocation.DBFileName));
}

} // namespace

TDysConfig::TDysConfig(QString AProgramDir, QString AMachineFile, QString AUserFile)
    : FProgramDir(std::move(AProgramDir)), FMachineFile(std::move(AMachineFile)),
      FUserFile(std::move(AUserFile))
{
}

void DysRequireConfiguredFile(const TDysDBLocation &ALocation)
{
    if (ALocation.FileSetting.isEmpty() || !ALocation.DBServer.trimmed().isEmpty()
        || ALocation.DBFileName.trimmed().isEmpty() || QFileInfo::exists(ALocation.DBFileName))
        return;
    throw MvException(QStringLiteral("Plik bazy danych „%s” nie istnieje. Wskazuje go ustawienie %s "
                                     "w sekcji [%s] pliku %s."),
                      {QDir::toNativeSeparators(ALocation.DBFileName), KeyFile, SectionDB,
                       QDir::toNativeSeparators(ALocation.FileSetting)});
}

QString TDysConfig::DefaultMachineFile()
{
#ifdef Q_OS_WIN
    return {};
#else
    return QStringLiteral("/etc/dystanser/DYS.ini");
#endif
}

QString DysXdgHome(const char *AVariable, const char *AUnderHome)
{
    const QString value = qEnvironmentVariable(AVariable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + u'/' + QLatin1String(AUnderHome));
}

QString TDysConfig::DefaultUserFile()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/dystanser/") + QLatin1String(IniFileName);
#else
    return DysXdgHome("XDG_CONFIG_HOME", ".config") + QStringLiteral("/dystanser/") + QLatin1String(IniFileName);
#endif
}

QStringList TDysConfig::Files() const
{
    QStringList files;
#ifndef Q_OS_WIN
    files << FUserFile;
#endif
    files << FMachineFile << QDir(FProgramDir).filePath(QString::fromLatin1(IniFileName));
    files.removeAll(QString());
    return files;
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
    for (const QString &name : Files()) {
        TIniFile ini;
        if (!ini.Load(name))
            continue; // a file that does not exist is not there
        if (ini.ValueExists(SectionDB, KeyServer))
            ALocation.DBServer = ini.ReadString(SectionDB, KeyServer, {});
        if (ini.ValueExists(SectionDB, KeyFile)) {
            ALocation.DBFileName = ini.ReadString(SectionDB, KeyFile, {});
            ALocation.FileSetting = name;
        }
        if (ini.ValueExists(SectionDB, KeyPassword))
            ALocation.DBPassword = ini.ReadString(SectionDB, KeyPassword, {});
        ResolveAgainst(FProgramDir, ALocation);
        return;
    }
}

namespace {

[[noreturn]] void FailToRead(const QString &AFileName, const QString &AReason)
{
    throw MvException(QStringLiteral("Nie można odczytać pliku ustawień %s: %s."),
                      {QDir::toNativeSeparators(AFileName), AReason});
}

QString TooLarge()
{
    return Format(QStringLiteral("plik jest większy niż %d KiB, a plik ustawień ma kilka wierszy"),
                  {static_cast<int>(TIniFile::MaxSize / 1024)});
}

// The bytes of a settings file; false when there is no file of that name. Only a regular
// file is read, and at most MaxSize bytes of it: a pipe or a device at the name (or a link
// to one) would make the program wait for ever or read without end.
bool ReadSettingsBytes(const QString &AFileName, QByteArray &ABytes)
{
    ABytes.clear();
#ifdef Q_OS_WIN
    QFile file(AFileName);
    if (!file.exists())
        return false;
    if (!QFileInfo(AFileName).isFile())
        FailToRead(AFileName, QStringLiteral("to nie jest zwykły plik"));
    if (!file.open(QIODevice::ReadOnly))
        FailToRead(AFileName, file.errorString());
    ABytes = file.read(TIniFile::MaxSize + 1);
    if (ABytes.size() > TIniFile::MaxSize)
        FailToRead(AFileName, TooLarge());
    return true;
#else
    // A link the user made to a file of their own is followed: only what is reached counts.
    // Non-blocking, so that opening a pipe does not wait for a writer.
    const int fd = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        FailToRead(AFileName, DysSafeFile::Reason(errno));
    }
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        FailToRead(AFileName, DysSafeFile::Reason(errno));
    if (S_ISDIR(st.st_mode))
        FailToRead(AFileName, QStringLiteral("to jest folder"));
    if (!S_ISREG(st.st_mode))
        FailToRead(AFileName, QStringLiteral("to nie jest zwykły plik"));
    if (st.st_size > TIniFile::MaxSize)
        FailToRead(AFileName, TooLarge());
    // The file may still grow while it is read: never more than one byte over the limit.
    ABytes.resize(TIniFile::MaxSize + 1);
    qsizetype got = 0;
    while (got < ABytes.size()) {
        const ssize_t n = ::read(fd, ABytes.data() + got, static_cast<size_t>(ABytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            FailToRead(AFileName, DysSafeFile::Reason(errno));
        if (n == 0)
            break;
        got += n;
    }
    if (got > TIniFile::MaxSize)
        FailToRead(AFileName, TooLarge());
    ABytes.truncate(got);
    return true;
#endif
}

} // namespace

bool TIniFile::Load(const QString &AFileName)
{
    FSections.clear();
    QByteArray bytes;
    if (!ReadSettingsBytes(AFileName, bytes))
        return false;
    const QString problem = Parse(bytes);
    if (!problem.isEmpty())
        throw MvException(QStringLiteral("Plik ustawień %s nie jest poprawnym plikiem ini: %s."),
                          {QDir::toNativeSeparators(AFileName), problem});
    return true;
}

QString TIniFile::Parse(const QByteArray &ABytes)
{
    FSections.clear();
    const QString text = IniText(ABytes);
    QString section;
    bool inSection = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int number = static_cast<int>(i + 1);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (const std::optional<QString> name = IniSection(line)) {
            section = *name;
            FSections[section];
            inSection = true;
            continue;
        }
        const QString key = IniKey(line);
        if (key.isEmpty()) {
            FSections.clear();
            return Format(QStringLiteral("wiersz %d nie jest nagłówkiem sekcji [NAZWA], ustawieniem NAZWA=WARTOŚĆ "
                                         "ani komentarzem"),
                          {number});
        }
        // A setting above every section header would be read by nobody: the [DB] line is
        // missing, and the file does not say what it seems to.
        if (!inSection) {
            FSections.clear();
            return Format(QStringLiteral("ustawienie %s w wierszu %d stoi przed nagłówkiem sekcji (brak np. [DB])"),
                          {line.left(line.indexOf(u'=')).trimmed(), number});
        }
        FSections[section].insert(key, line.mid(line.indexOf(u'=') + 1).trimmed());
    }
    return {};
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

void TDysConfig::SaveUserDBFileName(const QString &AFileName, const QString &AUserFile)
{
    QStringList lines;
    {
        QByteArray bytes;
        if (ReadSettingsBytes(AUserFile, bytes))
            lines = IniText(bytes).split(u'\n'); // read as the settings are read, written as UTF-8
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString fileLine = QStringLiteral("DBFileName=") + AFileName;
    const QString db = SectionDB.toLower();
    // Every section the reader takes for [DB] gets the new values: a file may hold it twice,
    // and the reader takes the last value of a key.
    qsizetype section = -1;
    bool inDB = false;
    bool written = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> name = IniSection(lines[i])) {
            inDB = *name == db;
            if (inDB && section < 0)
                section = i;
            continue;
        }
        if (!inDB)
            continue;
        const QString key = IniKey(lines[i]);
        if (key == KeyFile.toLower()) {
            lines[i] = fileLine;
            written = true;
        } else if (key == KeyServer.toLower()) {
            lines[i] = KeyServer + u'=';
        }
    }
    if (section < 0) {
        lines << QStringLiteral("[DB]");
        section = lines.size() - 1;
    }
    if (!written)
        lines.insert(section + 1, fileLine);
    DysSafeFile::Write(AUserFile, (lines.join(u'\n') + u'\n').toUtf8(), 0644, DysSafeFile::TMissing::Create);
}
