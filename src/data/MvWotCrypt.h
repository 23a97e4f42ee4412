#pragma once
// The scrambled values of the WOT database: station numbers and junction-to-junction
// distances are stored XOR-ed with a mask made of two identifiers, station names with a
// mirrored alphabet and reversed. The constants are fixed forever: every database file
// ever written with them must keep decoding, so never change them.

#include <QString>
#include <QtGlobal>

namespace MvWotCrypt {

// The modulus of the mask: a prime just below 2^31, so the remainder always fits 32 bits.
inline constexpr qint64 MaskModulus = 2147483629;
// The 36 characters the text scrambling mirrors, in their fixed order.
inline constexpr char16_t TextAlphabet[] = u"NO8HQPYMCRJEVIFXUTZB05KGLAD6721349WS";
inline constexpr int TextAlphabetSize = 36;

// (A × B) mod MaskModulus on signed 64 bits, the remainder taking the product's sign,
// truncated to 32 bits. Symmetric in A and B.
qint32 CryptMask(qint64 A, qint64 B);

// V XOR M: scrambles and unscrambles alike.
inline qint32 CryptNumber(qint32 V, qint32 M)
{
    return V ^ M;
}

// The text reversed, each alphabet character at 1-based position p replaced by the one at
// 37 − p, all other characters copied. Applying it twice gives the text back.
QString CryptText(const QString &S);

} // namespace MvWotCrypt
