// The Polish start-up messages chosen from the engine's error list.

#include "WOTDbErrors.h"
#include "access/DbAccess.h"

#include <gtest/gtest.h>

namespace {

// Messages are compared exactly, including the space before the first \r\n.
const QString FileAccessMessage = QStringLiteral(
    "Wystąpił błąd podczas wykonywania operacji wejścia/wyjścia i program zostanie zamknięty. \r\n"
    "Sprawdź czy plik bazy danych jest dostępny i nie jest zablokowany przez innego użytkownika.");
const QString InstanceConflictMessage = QStringLiteral(
    "Wystąpił błąd konfliktu instancji podczas odczytu danych.\r\n"
    "Sprawdź czy inny użytkownik nie korzysta z programu lub zainstaluj program w trybie wielostanowiskowym.");
const QString ReadErrorMessage = QStringLiteral("Wystąpił błąd podczas odczytu danych. Program zostanie zamknięty.");

EDbEngineError Error(QList<TDbEngineErrorItem> AItems)
{
    // Every test error carries the same text, "engine", so only the items differ between cases.
    return EDbEngineError(QStringLiteral("engine"), std::move(AItems));
}

TEST(WOTDbErrors, IoErrorAnywhereInTheListGivesTheFileAccessMessage)
{
    // The matching entry is neither first nor last, so Translate looks past the first item and
    // stops before the conflict entry.
    const auto e = Error({{335544343, "first"}, {335544344, "I/O error"}, {335544984, "conflict"}});
    EXPECT_EQ(WOTDbErrors::Translate(e).Message(), FileAccessMessage);
}

TEST(WOTDbErrors, TheFirstMatchingEntryDecides)
{
    // Here the conflict entry comes before the I/O one and wins, so list order decides between
    // matches.
    const auto e = Error({{335544984, "conflict"}, {335544344, "I/O error"}});
    EXPECT_EQ(WOTDbErrors::Translate(e).Message(), InstanceConflictMessage);
}

TEST(WOTDbErrors, AnEmptyListGivesTheReadErrorMessage)
{
    EXPECT_EQ(WOTDbErrors::Translate(Error({})).Message(), ReadErrorMessage);
}

TEST(WOTDbErrors, OtherErrorsGiveTheReadErrorMessageWithTheFirstEntry)
{
    const auto e = Error({{335544472, "Your user name and password are not defined"}, {335544344, "x"}});
    // The first entry is not an I/O error, but a later one is: the I/O message wins.
    EXPECT_EQ(WOTDbErrors::Translate(e).Message(), FileAccessMessage);
    const auto d = Error({{335544472, "Your user name and password are not defined"}, {335544569, "100% sure"}});
    // With no matching entry, the first entry's code and text follow the read message after \r
    // separators. The second entry is left out, and its % is never formatted.
    EXPECT_EQ(WOTDbErrors::Translate(d).Message(),
              ReadErrorMessage + "\rKod błędu: 335544472. Komunikat szczegółowy:\rYour user name and password are not defined");
}

TEST(WOTDbErrors, DisplayTextTurnsCarriageReturnsIntoLineBreaks)
{
    // Both \r\n and a lone \r become a single \n.
    EXPECT_EQ(WOTDbErrors::DisplayText("a\r\nb\rc"), QStringLiteral("a\nb\nc"));
}

} // namespace
