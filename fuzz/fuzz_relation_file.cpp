// A relation file of any bytes (batch/RelationFile.h): read whole and line by line. Every line
// that is not blank is answered once, in file order, with its number; a relation has both
// stations and at most MaxVia stations to go through, a refused line a reason; the day of a
// relation is a real one; reading the lines one at a time gives what reading the file gives.

#include "FuzzSupport.h"

#include "batch/RelationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QByteArray bytes = DysFuzz::Bytes(AData, ASize);
    const RelationFile file = ReadRelationFile(bytes);

    QList<QByteArray> lines = bytes.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    FuzzCheck(file.Lines.size() <= lines.size(), "more answers than lines");
    FuzzCheck(file.Lines.size() <= RelationFile::MaxLines + 1, "more answers than the most lines read");

    int previous = 0;
    for (const RelationLine &line : file.Lines) {
        FuzzCheck(line.Line > previous, QStringLiteral("line %1 out of order").arg(line.Line));
        previous = line.Line;
        if (line.IsRelation()) {
            FuzzCheck(line.Via.size() <= RelationLineParser::MaxVia, "too many stations to go through");
            FuzzCheck(!line.Date.isValid() || (line.Date.year() >= 1900 && line.Date.year() <= 2100), "a day of no era");
            for (const QString &via : line.Via)
                FuzzCheck(!via.trimmed().isEmpty() && via == via.trimmed(), "an empty station to go through");
        } else {
            FuzzCheck(!line.Error.trimmed().isEmpty(), "a refused line without its reason");
        }
    }

    // Line by line, as the tool reads a pipe.
    if (lines.size() <= RelationFile::MaxLines) {
        RelationLineParser parser;
        qsizetype k = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            RelationLine line;
            if (!parser.Take(lines.at(i), static_cast<int>(i + 1), line))
                continue;
            FuzzCheck(k < file.Lines.size(), "a line answered only when read alone");
            const RelationLine &whole = file.Lines.at(k++);
            FuzzCheck(line.Line == whole.Line && line.Station1 == whole.Station1 && line.Station2 == whole.Station2
                          && line.Date == whole.Date && line.Via == whole.Via && line.Error == whole.Error,
                      QStringLiteral("line %1 read alone differs").arg(line.Line));
        }
        FuzzCheck(k == file.Lines.size(), "a line answered only in the whole file");
    }
    return 0;
}
