// The settings file (DYS.ini): read as the programs read it, then the user's choice of a
// list written into it and read back. The choice written must be the one read, the server
// emptied, and every other setting kept as it was.

#include "FuzzSupport.h"

#include "setup/DysConfig.h"
#include "MvExceptions.h"

#include <QDir>

namespace {

const QString Chosen = QStringLiteral("/srv/wot/Dys.dat");

struct TRead {
    bool Read = false;
    TIniFile Ini;
    TDysDBLocation Location;
};

TRead Read(const QString &AFile)
{
    TRead r;
    // The defaults of the programs: the embedded engine, a file beside the program.
    r.Location = {QString(), QStringLiteral("/domyślny/Dys.dat"), QStringLiteral("hasło"), {}};
    try {
        r.Read = r.Ini.Load(AFile);
        TDysConfig(DysFuzz::WorkDir().path(), QString(), AFile).ReadDBParams(r.Location);
    } catch (const Exception &e) {
        FuzzCheck(!e.Message().trimmed().isEmpty(), "a refusal says why");
        r.Read = false;
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QString file = QDir(DysFuzz::WorkDir().path()).filePath(QStringLiteral("DYS.ini"));
    DysFuzz::WriteFile(file, DysFuzz::Bytes(AData, ASize));
    const TRead before = Read(file);
    if (!before.Read)
        return 0;
    try {
        TDysConfig::SaveUserDBFileName(Chosen, file);
    } catch (const Exception &) {
        return 0;
    }
    const TRead after = Read(file);
    FuzzCheck(after.Read, "the file written cannot be read back");
    FuzzCheck(after.Location.DBFileName == Chosen,
              QStringLiteral("the list chosen is not the one read back: %1").arg(after.Location.DBFileName));
    FuzzCheck(after.Location.DBServer.isEmpty(),
              QStringLiteral("a server is still set: %1").arg(after.Location.DBServer));
    FuzzCheck(after.Location.DBPassword == before.Location.DBPassword,
              QStringLiteral("the password changed: %1 -> %2").arg(before.Location.DBPassword, after.Location.DBPassword));
    return 0;
}
