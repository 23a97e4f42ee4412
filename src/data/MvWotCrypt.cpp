#include "MvWotCrypt.h"

#include <array>

namespace MvWotCrypt {

static_assert(sizeof(TextAlphabet) / sizeof(TextAlphabet[0]) == TextAlphabetSize + 1);

qint32 CryptMask(qint64 A, qint64 B)
{
    // Identifiers are 32-bit values widened, so the product fits; wrapping arithmetic keeps
    // even absurd inputs defined instead of undefined.
    const auto product = static_cast<qint64>(static_cast<quint64>(A) * static_cast<quint64>(B));
    const qint64 remainder = product % MaskModulus; // C++ keeps the dividend's sign
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(remainder)));
}

namespace {

// Mirror table for the characters below 128 (the alphabet is ASCII); 0 = not in the alphabet.
constexpr std::array<char16_t, 128> MakeMirror()
{
    std::array<char16_t, 128> m{};
    for (int p = 0; p < TextAlphabetSize; ++p)
        m[TextAlphabet[p]] = TextAlphabet[TextAlphabetSize - 1 - p];
    return m;
}

constexpr std::array<char16_t, 128> Mirror = MakeMirror();

} // namespace

QString CryptText(const QString &S)
{
    QString result;
    result.reserve(S.size());
    // Reversed by characters: a surrogate pair is one character and keeps its order.
    for (qsizetype i = S.size() - 1; i >= 0; --i) {
        const QChar c = S.at(i);
        if (c.isLowSurrogate() && i > 0 && S.at(i - 1).isHighSurrogate()) {
            result += S.at(i - 1);
            result += c;
            --i;
            continue;
        }
        const char16_t u = c.unicode();
        result += (u < Mirror.size() && Mirror[u]) ? QChar(Mirror[u]) : c;
    }
    return result;
}

} // namespace MvWotCrypt
