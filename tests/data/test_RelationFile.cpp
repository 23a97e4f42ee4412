// The relation file as offices save it: encodings, separators, a header or none, quoted
// fields, days written three ways, stations to go through, and lines that are no relation
// answered by their number while the rest of the file is read.

#include "batch/RelationFile.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One relation or refused line as the test expects it; Error is the start of the reason.
struct TExpectedLine {
    int Line;
    QString Station1, Station2;
    QDate Date;
    QStringList Via;
    QString Error;
};

std::string Describe(const RelationLine &ALine)
{
    return QStringLiteral("%1: [%2] [%3] %4 {%5} %6")
        .arg(QString::number(ALine.Line), ALine.Station1, ALine.Station2, ALine.Date.toString(Qt::ISODate),
             ALine.Via.join(u'|'), ALine.Error)
        .toStdString();
}

TEST(RelationFile, ReadsEveryFormItIsSavedIn)
{
    const QDate june(2026, 6, 1);
    const struct {
        const char *What;
        QByteArray Bytes;
        QList<TExpectedLine> Lines;
        QChar Separator;
        bool Header;
    } cases[] = {
        {"plain lines, CR LF", "Kutno;Poznań Główny\r\n030110;030234\r\n",
         {{1, "Kutno", "Poznań Główny", {}, {}, {}}, {2, "030110", "030234", {}, {}, {}}}, u';', false},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFŁódź Kaliska;Kutno\n", {{1, "Łódź Kaliska", "Kutno", {}, {}, {}}},
         u';', false},
        {"windows-1250", "\xA3\xF3\x64\x9F Kaliska;\x8Cwinouj\x9C\x63ie\n", {{1, "Łódź Kaliska", "Świnoujście", {}, {}, {}}},
         u';', false},
        // A file is one encoding: an ASCII line before the first Polish letter is the same either way.
        {"windows-1250 after ASCII lines", "Kutno;Lodz\nKutno;Pozna\xF1\nKutno;\xC5\x82\x64\n",
         {{1, "Kutno", "Lodz", {}, {}, {}}, {2, "Kutno", "Poznań", {}, {}, {}}, {3, "Kutno", "Ĺ‚d", {}, {}, {}}}, u';',
         false},
        {"tabs", "Kutno\tPoznań Główny\t2026-06-01\n", {{1, "Kutno", "Poznań Główny", june, {}, {}}}, u'\t', false},
        {"commas, vias joined by |", "Kutno,Poznań Główny,,Konin|Koło\n",
         {{1, "Kutno", "Poznań Główny", {}, {"Konin", "Koło"}, {}}}, u',', false},
        {"semicolons before a comma in a name", "Kutno;Poznań, Główny\n", {{1, "Kutno", "Poznań, Główny", {}, {}, {}}}, u';',
         false},
        {"quoted fields", "\"Kutno;Wschód\";\"Po \"\"zn\"\"ań\"\n", {{1, "Kutno;Wschód", "Po \"zn\"ań", {}, {}, {}}},
         u';', false},
        {"a header in another case, without Polish letters", "STACJA_1;Stacja 2;Dzień;PRZEZ\nA;B;01.06.2026;C\n",
         {{2, "A", "B", june, {"C"}, {}}}, u';', true},
        {"a header in another order, an unknown column passed over", "data;uwagi;stacja2;stacja1\n1-6-2026;x;B;A\n",
         {{2, "A", "B", june, {}, {}}}, u';', true},
        {"days written three ways", "A;B;2026-06-01\nA;B;01-06-2026\nA;B;01.06.2026\n",
         {{1, "A", "B", june, {}, {}}, {2, "A", "B", june, {}, {}}, {3, "A", "B", june, {}, {}}}, u';', false},
        {"vias in fields and in one field", "A;B;C;D\nA;B;2026-06-01;C, D ;E\nA;B;;\n",
         {{1, "A", "B", {}, {"C", "D"}, {}}, {2, "A", "B", june, {"C", "D", "E"}, {}}, {3, "A", "B", {}, {}, {}}},
         u';', false},
        {"blank lines are passed over, numbers kept", "\n  \r\nA;B\n\nC;D", {{3, "A", "B", {}, {}, {}}, {5, "C", "D", {}, {}, {}}},
         u';', false},
        {"bad lines answered by their number", "A\nA;B;31.02.2026\nA;B;1899-01-01\nA;B\n",
         {{1, "A", "", {}, {}, "Wiersz 1: oczekiwano STACJA1;STACJA2"},
          {2, "A", "B", {}, {}, "Wiersz 2: nieprawidłowa data: 31.02.2026"},
          {3, "A", "B", {}, {}, "Wiersz 3: nieprawidłowa data: 1899-01-01"},
          {4, "A", "B", {}, {}, {}}},
         u';', false},
        {"a header is only the first line", "A;B\nstacja1;stacja2\n",
         {{1, "A", "B", {}, {}, {}}, {2, "stacja1", "stacja2", {}, {}, {}}}, u';', false},
    };
    for (const auto &c : cases) {
        const RelationFile file = ReadRelationFile(c.Bytes);
        ASSERT_EQ(file.Lines.size(), c.Lines.size()) << c.What;
        EXPECT_EQ(file.Separator, c.Separator) << c.What;
        EXPECT_EQ(file.HasHeader, c.Header) << c.What;
        for (qsizetype i = 0; i < c.Lines.size(); ++i) {
            const RelationLine &got = file.Lines[i];
            const TExpectedLine &want = c.Lines[i];
            EXPECT_EQ(got.Line, want.Line) << c.What << ": " << Describe(got);
            EXPECT_EQ(got.Station1, want.Station1) << c.What << ": " << Describe(got);
            EXPECT_EQ(got.Station2, want.Station2) << c.What << ": " << Describe(got);
            if (want.Error.isEmpty()) {
                EXPECT_TRUE(got.IsRelation()) << c.What << ": " << Describe(got);
                EXPECT_EQ(got.Date, want.Date) << c.What << ": " << Describe(got);
                EXPECT_EQ(got.Via, want.Via) << c.What << ": " << Describe(got);
            } else {
                EXPECT_TRUE(got.Error.startsWith(want.Error)) << c.What << ": " << Describe(got);
            }
        }
    }
}

// A line over the limit, too many stations to go through, and lines past the most a file
// may hold are answered as lines, and the rest is read.
TEST(RelationFile, LimitsAreLinesWithTheirReason)
{
    QByteArray bytes = "A;B\n" + QByteArray(RelationLineParser::MaxLine + 1, 'x') + "\nA;B";
    for (int i = 0; i <= RelationLineParser::MaxVia; ++i)
        bytes += ";C" + QByteArray::number(i);
    bytes += "\nA;B\n";
    const RelationFile file = ReadRelationFile(bytes);
    ASSERT_EQ(file.Lines.size(), 4);
    EXPECT_EQ(file.Lines[1].Error, QStringLiteral("Wiersz 2 jest dłuższy niż 65536 bajtów; pominięto go."));
    EXPECT_TRUE(file.Lines[2].Error.startsWith(QStringLiteral("Wiersz 3: za dużo stacji pośrednich: 33")))
        << Describe(file.Lines[2]);
    EXPECT_TRUE(file.Lines[3].IsRelation());

    QByteArray many;
    for (int i = 0; i < RelationFile::MaxLines + 5; ++i)
        many += "A;B\n";
    const RelationFile cut = ReadRelationFile(many);
    ASSERT_EQ(cut.Lines.size(), RelationFile::MaxLines + 1);
    EXPECT_EQ(cut.Lines.last().Line, RelationFile::MaxLines + 1);
    EXPECT_TRUE(cut.Lines.last().Error.startsWith(QStringLiteral("Plik ma więcej niż"))) << Describe(cut.Lines.last());
}

// Lines given one at a time (as a pipe gives them) are read as the whole file is.
TEST(RelationFile, LinesOneAtATimeAreTheWholeFile)
{
    const QByteArray bytes = "\xEF\xBB\xBFstacja1,stacja2,przez\n\nA,B,C|D\nX\n\"E,F\",G\n";
    const RelationFile whole = ReadRelationFile(bytes);
    RelationLineParser parser;
    QList<RelationLine> lines;
    int n = 0;
    for (const QByteArray &bytesOfLine : bytes.split('\n')) {
        RelationLine line;
        if (parser.Take(bytesOfLine, ++n, line))
            lines << line;
    }
    ASSERT_EQ(lines.size(), whole.Lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Describe(lines[i]), Describe(whole.Lines[i]));
    EXPECT_EQ(whole.Lines[2].Station1, QStringLiteral("E,F"));
}

} // namespace
