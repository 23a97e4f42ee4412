// The batch's input: the line reader over any bytes (the input as a file the reader takes in
// chunks), then each line taken apart into its fields and the fields read as station numbers
// where they are numbers. The reader must give exactly the lines of the input, pass over a
// line that is too long, and hold no more than its bound whatever the input.

#include "FuzzSupport.h"

#include "CliInput.h"
#include "CliLineReader.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// One descriptor for every input: the reader is handed it rewound.
int Input(const QByteArray &ABytes)
{
    static const int fd = ::memfd_create("batch", 0);
    FuzzCheck(fd >= 0 && ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0, "memfd");
    FuzzCheck(::write(fd, ABytes.constData(), static_cast<size_t>(ABytes.size())) == ABytes.size(), "write");
    FuzzCheck(::lseek(fd, 0, SEEK_SET) == 0, "rewind");
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QByteArray bytes = DysFuzz::Bytes(AData, ASize);
    // The lines as the input holds them: a last line without its end counts, nothing after
    // the last end does.
    QList<QByteArray> expected = bytes.split('\n');
    if (expected.last().isEmpty())
        expected.removeLast();

    TCliLineReader reader(Input(bytes));
    QByteArray line;
    qsizetype n = 0;
    while (reader.ReadLine(line)) {
        FuzzCheck(n < expected.size(), "more lines than the input holds");
        const QByteArray &want = expected.at(n);
        if (want.size() > TCliLineReader::MaxLine) {
            FuzzCheck(reader.TooLong() && line.isEmpty(), QStringLiteral("line %1 too long but given").arg(n + 1));
        } else {
            FuzzCheck(!reader.TooLong() && line == want, QStringLiteral("line %1 not as written").arg(n + 1));
            const QStringList fields = CliBatchFields(line, n == 0);
            if (!fields.isEmpty()) {
                QString text = QString::fromUtf8(n == 0 && line.startsWith("\xEF\xBB\xBF") ? line.mid(3) : line);
                if (text.endsWith(u'\r'))
                    text.chop(1);
                FuzzCheck(fields.join(u';') == text, "the fields are not the line");
            }
            for (const QString &field : fields) {
                int number = -1;
                if (CliStationNumber(field, number)) {
                    bool ok = false;
                    const qlonglong value = field.trimmed().toLongLong(&ok);
                    FuzzCheck(number == (ok && value > 0 && value <= INT_MAX ? value : 0), "station number");
                }
            }
        }
        ++n;
    }
    FuzzCheck(n == expected.size(), "fewer lines than the input holds");
    FuzzCheck(reader.MostBuffered() <= TCliLineReader::MaxBuffered,
              QStringLiteral("the reader held %1 bytes").arg(reader.MostBuffered()));
    return 0;
}
