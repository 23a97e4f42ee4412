// The relations file of the edition comparison ("Porównaj wydania", the tool's diff
// --relations, read by the batch's parser): any bytes are either refused in words or give
// relations of two non-empty stations each, no more than the text has lines, no station
// running over a line's end. (A quoted field, or another separator, may hold a ';'.)

#include "FuzzSupport.h"

#include "MvExceptions.h"
#include "compute/EditionDiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QByteArray bytes = DysFuzz::Bytes(AData, ASize);
    QList<EditionRelation> relations;
    try {
        relations = EditionRelationsFromText(bytes);
    } catch (const Exception &e) {
        FuzzCheck(e.Message().startsWith(QStringLiteral("Wiersz ")), "a refusal names its line");
        return 0;
    }
    FuzzCheck(relations.size() <= bytes.count('\n') + 1, "more relations than lines");
    for (const EditionRelation &r : relations) {
        for (const QString &station : {r.Station1, r.Station2}) {
            FuzzCheck(!station.isEmpty() && station == station.trimmed(), "a station is empty or untrimmed");
            FuzzCheck(!station.contains(u'\n'), "a station runs over a line's end");
        }
    }
    return 0;
}
