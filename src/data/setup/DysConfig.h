#pragma once
// Where the database lives, as the user and the machine are configured.
//
// Three files are looked for, and the first that exists alone decides, even when it names
// neither value:
//  1. the user's own, $XDG_CONFIG_HOME/dystanser/DYS.ini (~/.config when unset);
//  2. the machine-wide file, /etc/dystanser/DYS.ini;
//  3. DYS.ini beside the program.
// Only their section [DB] is read; what no file sets keeps its default (the database beside
// the program, else the installed one).
// Keys: DBComputerName (a Firebird server; empty = the embedded engine), DBFileName (the
// database file), DBPassword (the password of the program's database account).
// A file name without a server that is relative is taken relative to the program's folder,
// as the default is, whatever folder the program was started from. A file that is not
// UTF-8 is read as the Central European Windows code page (windows-1250).
// A missing file is no error: the next one is looked for. A file that exists but is not a
// regular file (a pipe, a device, a folder), is larger than TIniFile::MaxSize, cannot be read
// or is not an ini file is an error naming it: its settings must not silently come from
// the next file.

#include <QHash>
#include <QString>
#include <QStringList>

// Named as the main data module and the ini keys name them.
struct TDysDBLocation {
    QString DBServer;
    QString DBFileName;
    QString DBPassword;
    // The settings file whose DBFileName gave DBFileName; empty for the default.
    QString FileSetting;
};

// Where the Debian package puts the database, relative to the program's folder: the
// data module takes it when Dane/Dys.dat beside the program is missing (uDMSzablonBaza.h).
inline constexpr const char *DysDatabaseInstalled = "../share/dystanser/Dys.dat";

// Raises MvException naming the settings file and the setting when ALocation's local file
// came from a settings file and does not exist. Nothing happens for a server, for the
// default file or for a file that exists.
void DysRequireConfiguredFile(const TDysDBLocation &ALocation);

// The password of the program's database account when the configuration names none.
QString DysDefaultDBPassword();

// An XDG base folder: the variable AVariable (XDG_CONFIG_HOME,
// XDG_CACHE_HOME) when it holds an absolute path, else $HOME/AUnderHome (".config",
// ".cache"). A relative value is ignored, as the XDG base directory rules say: it would name a
// different folder in every working folder.
QString DysXdgHome(const char *AVariable, const char *AUnderHome);

class TDysConfig {
public:
    // The files and the program's folder are parameters so that tests and the command-line
    // tool can point elsewhere.
    explicit TDysConfig(QString AProgramDir, QString AMachineFile = DefaultMachineFile(),
                        QString AUserFile = DefaultUserFile());

    static QString DefaultMachineFile();
    // The user's own settings: $XDG_CONFIG_HOME/dystanser/DYS.ini (~/.config when unset).
    static QString DefaultUserFile();
    static constexpr const char *IniFileName = "DYS.ini";

    // Applies the configured values to ALocation (whose current values are the defaults).
    void ReadDBParams(TDysDBLocation &ALocation) const;
    // The files looked for, in their order (an empty name is skipped).
    QStringList Files() const;

    // Remembers a local list file the user opened: DBFileName in section [DB] of the user's
    // settings file (AUserFile), DBComputerName there emptied, every other line kept as it
    // was. The folder is made when missing. Raises MvException when the file cannot be written.
    static void SaveUserDBFileName(const QString &AFileName, const QString &AUserFile = DefaultUserFile());

private:
    QString FProgramDir;
    QString FMachineFile;
    QString FUserFile;
};

// A Windows-style ini file: [sections] of key=value lines, names compared ignoring case,
// values taken as written (backslashes in paths stay as they are). Blank lines and lines
// beginning with ';' or '#' are comments.
class TIniFile {
public:
    // Settings files are a few lines: anything larger is not one.
    static constexpr qint64 MaxSize = 64 * 1024;

    // False when the file does not exist. Raises MvException naming the file when it exists
    // but is not a regular file of at most MaxSize bytes, cannot be read, or is not an ini
    // file (Parse). Never waits on a pipe or a device.
    bool Load(const QString &AFileName);
    // The text of a settings file (UTF-8, else windows-1250). Returns the Polish reason it is
    // not an ini file, naming the line (a setting before any [section], a line that is
    // neither a section, a setting nor a comment); empty when it is one.
    QString Parse(const QByteArray &ABytes);
    bool SectionExists(const QString &ASection) const;
    bool ValueExists(const QString &ASection, const QString &AKey) const;
    QString ReadString(const QString &ASection, const QString &AKey, const QString &ADefault) const;

private:
    QHash<QString, QHash<QString, QString>> FSections; // keys lower-cased
};
