// The import's reading of a CSV source: the six files, their header and data lines, every
// row check and the checks across files, as an import makes them before it writes anything.
//
// The input is the six files in their reading order (okresy.csv, czynnosci.csv, stacje.csv,
// stacje_czynnosci.csv, stacje_wezlowe.csv, odleglosci.csv), each after the one before and a
// byte 0x1E (the record separator, which no source holds); a file the input does not reach is
// missing. The same source with CR LF line ends and a byte-order mark must get the same answer.

#include "FuzzSupport.h"

#include "MvExceptions.h"
#include "import/WOTImportFiles.h"
#include "import/WOTImporter.h"

#include <QDir>

namespace {

struct TAnswer {
    bool Taken = false;
    QString Refusal;
    TWOTImportSummary Summary;
};

TAnswer Check(const QList<QByteArray> &AFiles)
{
    const QDir dir(DysFuzz::WorkDir().path());
    for (qsizetype i = 0; i < qsizetype(std::size(WOTImportFiles::All)); ++i) {
        const QString path = dir.filePath(WOTImportFiles::All[i]->Name);
        if (i < AFiles.size())
            DysFuzz::WriteFile(path, AFiles.at(i));
        else
            QFile::remove(path);
    }
    TAnswer answer;
    try {
        answer.Summary = WOTCheckSource(dir.path());
        answer.Taken = true;
    } catch (const Exception &e) {
        answer.Refusal = e.Message();
        FuzzCheck(!answer.Refusal.trimmed().isEmpty(), "a refusal says why");
    }
    return answer;
}

bool SameCounts(const TWOTImportSummary &A, const TWOTImportSummary &B)
{
    return A.Okresy == B.Okresy && A.Czynnosci == B.Czynnosci && A.Stacje == B.Stacje
        && A.StacjeWiersze == B.StacjeWiersze && A.StacjeCzynnosci == B.StacjeCzynnosci
        && A.StacjeWezlowe == B.StacjeWezlowe && A.Odleglosci == B.Odleglosci;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QList<QByteArray> files = DysFuzz::Bytes(AData, ASize).split('\x1e');
    const TAnswer plain = Check(files);
    if (plain.Taken) {
        // Nothing is counted that no line holds.
        qsizetype lines = 0;
        for (const QByteArray &f : files)
            lines += f.count('\n') + 1;
        FuzzCheck(plain.Summary.StacjeWiersze + plain.Summary.Okresy + plain.Summary.Czynnosci
                          + plain.Summary.StacjeCzynnosci + plain.Summary.StacjeWezlowe + plain.Summary.Odleglosci
                      <= lines,
                  "more rows counted than lines");
    }

    // LF or CR LF, with or without a byte-order mark: the same source.
    QList<QByteArray> windows;
    for (QByteArray f : files) {
        if (f.contains('\r'))
            return 0; // a CR of its own would be doubled: not the same source
        windows << "\xEF\xBB\xBF" + f.replace("\n", "\r\n");
    }
    const TAnswer crlf = Check(windows);
    FuzzCheck(plain.Taken == crlf.Taken && plain.Refusal == crlf.Refusal,
              QStringLiteral("CR LF and a byte-order mark change the answer:\n  LF: %1\n  CR LF: %2")
                  .arg(plain.Taken ? QStringLiteral("taken") : plain.Refusal,
                       crlf.Taken ? QStringLiteral("taken") : crlf.Refusal));
    FuzzCheck(!plain.Taken || SameCounts(plain.Summary, crlf.Summary), "CR LF changes the counts");
    return 0;
}
