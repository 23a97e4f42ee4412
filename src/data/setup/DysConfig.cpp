#include "setup/DysConfig.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>

#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString DysDefaultDBPassword()
{
    return QStringLiteral("qmv574");
}

namespace {
const QString SectionDB = QStringLiteral("DB");
const QString KeyServer = QStringLiteral("DBComputerName");
const QString KeyFile = QStringLiteral("DBFileName");
const QString KeyPassword = QStringLiteral("DBPassword");
// The text of a settings file. Files written on Windows may be UTF-8 with a byte-order mark
// or the Central European code page (windows-1250, in which Notepad on a Polish Windows saves
// an ini file); UTF-8 is taken when it decodes cleanly. Qt knows windows-1250 through ICU,
// which Qt links here: its five unassigned bytes come out as the control characters of the
// same value, as Windows itself decodes them.
QString IniText(const QByteArray &ABytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(ABytes);
    if (utf8.hasError())
        text = QStringDecoder("windows-1250")(ABytes);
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
    throw MvException(QStringLiteral("Plik bazy danych „%1” nie istnieje. Wskazuje go ustawienie %2 "
                                     "w sekcji [%3] pliku %4.")
                      .arg(QDir::toNativeSeparators(ALocation.DBFileName), KeyFile, SectionDB,
                           QDir::toNativeSeparators(ALocation.FileSetting)));
}

QString TDysConfig::DefaultMachineFile()
{
    return QStringLiteral("/etc/dystanser/DYS.ini");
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
    return DysXdgHome("XDG_CONFIG_HOME", ".config") + QStringLiteral("/dystanser/") + QLatin1String(IniFileName);
}

QStringList TDysConfig::Files() const
{
    QStringList files;
    files << FUserFile << FMachineFile << QDir(FProgramDir).filePath(QString::fromLatin1(IniFileName));
    files.removeAll(QString());
    return files;
}

void TDysConfig::ReadDBParams(TDysDBLocation &ALocation) const
{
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
    throw MvException(QStringLiteral("Nie można odczytać pliku ustawień %1: %2.")
                      .arg(QDir::toNativeSeparators(AFileName), AReason));
}

QString TooLarge()
{
    return QStringLiteral("plik jest większy niż %1 KiB, a plik ustawień ma kilka wierszy")
           .arg(static_cast<int>(TIniFile::MaxSize / 1024));
}

// The bytes of a settings file; false when there is no file of that name. Only a regular
// file is read, and at most MaxSize bytes of it: a pipe or a device at the name (or a link
// to one) would make the program wait for ever or read without end.
bool ReadSettingsBytes(const QString &AFileName, QByteArray &ABytes)
{
    ABytes.clear();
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
        throw MvException(QStringLiteral("Plik ustawień %1 nie jest poprawnym plikiem ini: %2.")
                          .arg(QDir::toNativeSeparators(AFileName), problem));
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
            return QStringLiteral("wiersz %1 nie jest nagłówkiem sekcji [NAZWA], ustawieniem NAZWA=WARTOŚĆ "
                                  "ani komentarzem").arg(number);
        }
        // A setting above every section header would be read by nobody: the [DB] line is
        // missing, and the file does not say what it seems to.
        if (!inSection) {
            FSections.clear();
            return QStringLiteral("ustawienie %1 w wierszu %2 stoi przed nagłówkiem sekcji (brak np. [DB])")
                   .arg(line.left(line.indexOf(u'=')).trimmed(), QString::number(number));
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
