#pragma once
// What the fuzz targets share. Each target is a function over one input of any bytes
// (LLVMFuzzerTestOneInput): a refusal in words (an Exception) is the parser doing its work;
// anything else (a crash, another exception, a broken promise checked with FuzzCheck) is a
// finding. No target starts the database engine.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize);

// A promise of the parser that does not hold: said on standard error, then abort(), which
// the fuzzer reports as a crash with the input that caused it.
#define FuzzCheck(ACondition, AWhat)                                                                   \
    do {                                                                                               \
        if (!(ACondition)) {                                                                           \
            std::fprintf(stderr, "Broken promise: %s\n  (%s, %s:%d)\n", qPrintable(QString(AWhat)),    \
                         #ACondition, __FILE__, __LINE__);                                             \
            std::abort();                                                                              \
        }                                                                                              \
    } while (false)

namespace DysFuzz {

inline QByteArray Bytes(const uint8_t *AData, size_t ASize)
{
    return QByteArray(reinterpret_cast<const char *>(AData), static_cast<qsizetype>(ASize));
}

// A folder of the process's own for the files a target writes, removed at its end. In memory
// (/dev/shm) where there is one: the targets write a file per input.
inline const QTemporaryDir &WorkDir()
{
    static const QTemporaryDir dir((QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                              : QDir::tempPath())
                                   + QStringLiteral("/dys-fuzz-XXXXXX"));
    return dir;
}

inline void WriteFile(const QString &APath, const QByteArray &ABytes)
{
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(ABytes) != ABytes.size()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(APath));
        std::abort();
    }
}

} // namespace DysFuzz
