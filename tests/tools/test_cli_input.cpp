// The tool's readers of outside input on their own: the batch's line reader keeps a bounded
// amount of any input, the day, station numbers and batch lines are taken apart as the
// commands take them.

#include "CliContext.h"
#include "CliInput.h"
#include "CliLineReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

struct TReadLine {
    QByteArray Line;
    bool TooLong;
    bool operator==(const TReadLine &) const = default;
};

void PrintTo(const TReadLine &ALine, std::ostream *AOut)
{
    *AOut << (ALine.TooLong ? "too long" : ALine.Line.toStdString());
}

// Every line a reader gives for AInput, written into a pipe by another thread as a program
// feeding the batch writes it; the most the reader held comes back in AMostBuffered.
std::vector<TReadLine> ReadAll(const std::function<void(int)> &AWrite, qsizetype &AMostBuffered)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    std::thread writer([&] {
        AWrite(fds[1]);
        ::close(fds[1]);
    });
    std::vector<TReadLine> lines;
    TCliLineReader reader(fds[0]);
    QByteArray line;
    while (reader.ReadLine(line))
        lines.push_back({line, reader.TooLong()});
    writer.join();
    ::close(fds[0]);
    AMostBuffered = reader.MostBuffered();
    return lines;
}

void WriteAll(int AFd, const QByteArray &ABytes)
{
    for (qsizetype done = 0; done < ABytes.size();) {
        const ssize_t n = ::write(AFd, ABytes.constData() + done, static_cast<size_t>(ABytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// What the reader holds is its own buffer, counted by itself: a sanitizer's kept memory or the
// allocator's caches do not enter it, and a reader that kept a long line whole would show
// the line's length here.
TEST(CliLineReaderTest, AnEndlessLineIsPassedOverInBoundedMemory)
{
    const qsizetype length = 16 * 1024 * 1024;
    qsizetype most = 0;
    const auto lines = ReadAll(
        [&](int AFd) {
            const QByteArray block(256 * 1024, '\0');
            for (qsizetype done = 0; done < length; done += block.size())
                WriteAll(AFd, block);
            WriteAll(AFd, "\nJelcz;Jasło\n");
        },
        most);
    EXPECT_EQ(lines, (std::vector<TReadLine>{{{}, true}, {"Jelcz;Jasło", false}}));
    EXPECT_GT(most, 0);
    EXPECT_LE(most, TCliLineReader::MaxBuffered);
}

TEST(CliLineReaderTest, LinesComeBackAsWritten)
{
    const QByteArray longest(TCliLineReader::MaxLine, 'x');
    const struct {
        QByteArray Input;
        std::vector<TReadLine> Lines;
    } cases[] = {
        {"", {}},
        {"a;b\n", {{"a;b", false}}},
        {"a;b", {{"a;b", false}}},
        {"\n\nc\r\n", {{"", false}, {"", false}, {"c\r", false}}},
        {longest + "\nz", {{longest, false}, {"z", false}}},
        {longest + "x\nz\n", {{{}, true}, {"z", false}}},
        {"y\n" + longest + "x", {{"y", false}, {{}, true}}},
    };
    for (const auto &c : cases) {
        qsizetype most = 0;
        EXPECT_EQ(ReadAll([&](int AFd) { WriteAll(AFd, c.Input); }, most), c.Lines) << c.Input.left(20).toStdString();
        EXPECT_LE(most, TCliLineReader::MaxBuffered);
    }
}

TEST(CliInputTest, Dates)
{
    EXPECT_EQ(CliParseDate("2026-06-01"), QDate(2026, 6, 1));
    EXPECT_EQ(CliParseDate("1900-01-01"), QDate(1900, 1, 1));
    EXPECT_EQ(CliParseDate("2100-12-31"), QDate(2100, 12, 31));
    for (const char *bad : {"", "2026-02-30", "2026-6-1x", "01-06-2026", "1899-12-31", "2101-01-01", "20260601"})
        EXPECT_THROW(CliParseDate(QString::fromUtf8(bad)), TUsageError) << bad;
}

TEST(CliInputTest, StationNumbers)
{
    const struct {
        const char *Text;
        bool IsNumber;
        int Number;
    } cases[] = {
        {"010018", true, 10018}, {" 42 ", true, 42},     {"0", true, 0},
        {"2147483647", true, INT_MAX}, {"2147483648", true, 0}, {"99999999999999999999999", true, 0},
        {"", false, 0},          {"-5", false, 0},       {"12a", false, 0},
        {"١٢", false, 0},        {"KUTNO", false, 0},
    };
    for (const auto &c : cases) {
        int number = -1;
        EXPECT_EQ(CliStationNumber(QString::fromUtf8(c.Text), number), c.IsNumber) << c.Text;
        if (c.IsNumber) {
            EXPECT_EQ(number, c.Number) << c.Text;
        }
    }
}

TEST(CliInputTest, BatchFields)
{
    const struct {
        QByteArray Line;
        bool First;
        QStringList Fields;
    } cases[] = {
        {"Jelcz;Jasło", false, {"Jelcz", "Jasło"}},
        {"\xEF\xBB\xBF" "Jelcz;Jasło\r", true, {"Jelcz", "Jasło"}},
        {"  \r", false, {}},
        {"", true, {}},
        {"a", false, {"a"}},
        {"a;b;c", false, {"a", "b", "c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CliBatchFields(c.Line, c.First), c.Fields) << c.Line.toStdString();
}

} // namespace
