#include "FbTestDamage.h"

#include "import/WOTSeal.h"

#include <QFile>
#include <QtEndian>

namespace {

// Where the fields of a page lie: every page starts with its type and its flags; a pointer
// page (type 4) holds, after the 16 bytes of the page header, its sequence number in the
// relation (4 bytes), the next pointer page (4), the count of data pages (2) and the
// relation's id (2).
constexpr int PageSizeAt = 0x10;
constexpr char PointerPageType = 4;
constexpr int FlagsAt = 1;
constexpr int SequenceAt = 16;
constexpr int RelationAt = 26;

// The offset of the first pointer page of relation ARelation; -1 when there is none.
qint64 FirstPointerPage(const QByteArray &AFile, int ARelation)
{
    const int pageSize = qFromLittleEndian<quint16>(AFile.constData() + PageSizeAt);
    if (pageSize <= 0)
        return -1;
    for (qint64 page = 0; (page + 1) * pageSize <= AFile.size(); ++page) {
        const char *p = AFile.constData() + page * pageSize;
        if (p[0] == PointerPageType && qFromLittleEndian<quint32>(p + SequenceAt) == 0
            && qFromLittleEndian<quint16>(p + RelationAt) == ARelation)
            return page * pageSize;
    }
    return -1;
}

} // namespace

bool FbWriteDamagedCopy(TFbDamage ADamage, const QString &ASource, const QString &AFile)
{
    QFile sample(ASource);
    if (!sample.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = sample.readAll();
    // Relation 0 holds where every relation's pages are and is read by the attach; relation 2
    // (the domains) only by the first query.
    const int relation = ADamage == TFbDamage::DetachHangs ? 2 : 0;
    const bool crash = ADamage == TFbDamage::AttachCrashes;
    const qint64 page = FirstPointerPage(bytes, relation);
    if (page < 0)
        return false;
    // The flags cleared make the engine crash every time; other bytes did only at times.
    bytes[page + (crash ? FlagsAt : RelationAt)] = static_cast<char>(crash ? 0x00 : 0xFF);
    QFile::remove(AFile);
    QFile out(AFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return false;
    out.close();
    WOTSeal::Write(AFile, WOTSeal::Digest(AFile));
    return true;
}
