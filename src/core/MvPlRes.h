#pragma once
// The Polish texts of the errors the code raises in the platform's manner (conversion, copy,
// list and disk errors) and of the list and its database as both programs report them. Code
// that raises such an error uses the constant here and fills its placeholders (%1, %2, ...)
// with QString::arg(); a text nothing raises does not belong here.
//
// QtCore only: the data layer raises these without a display. The texts of the screen
// (message-box captions and buttons, month names) and the translation of the one English
// message on display live with the window layer, in MvPlResScreen.h.

#include <QString>

namespace MvPlRes {

// Conversion errors.
inline constexpr const char *SInvalidInteger = "'%1' nie jest prawidłową wartością typu liczbowego";
inline constexpr const char *SInvalidCast = "Nieprawidłowe rzutowanie klasy";
// An object copied into one of a class it cannot take (EAssignError: %1 the source's class or
// "nil", %2 the target's). The message keeps the platform's English wording; the window layer
// shows the error in Polish (MvPlResScreen.h).
inline constexpr const char *SAssignError = "Cannot assign a %1 to a %2";

// A file error: the disk is full.
inline constexpr const char *SDiskFull = "Dysk jest pełny";

// Lists.
inline constexpr const char *SListIndexError = "Indeks listy poza zakresem (%1)";

// The list and its database, as the command-line tool and the program report them.
inline constexpr const char *SNoEditionForDate = "Na dzień %1 nie obowiązuje żaden wykaz WOT";
inline constexpr const char *SOutputWriteError = "Nie można zapisać wyniku: %1";
inline constexpr const char *SDbFileLine = "Plik bazy danych: %1";
inline constexpr const char *SDbFileLineCause = "Plik bazy danych: %1 (%2).";
inline constexpr const char *SDbFileLineServer = "Plik bazy danych na serwerze %1: %2";
inline constexpr const char *SDbFileMissing = "plik nie istnieje";
inline constexpr const char *SDbFileIsFolder = "to jest folder, a nie plik";
inline constexpr const char *SDbFileNoPermission = "brak uprawnień do odczytu pliku";
inline constexpr const char *SDbFileNotDatabase = "plik nie jest bazą danych Firebird";
inline constexpr const char *SImportWriteError = "Nie można zapisać bazy danych do pliku %1: %2.";
inline constexpr const char *SImportNoWriteAccess = "brak prawa zapisu w folderze %1";
inline constexpr const char *SImportNameTooLong = "nazwa pliku jest za długa";
inline constexpr const char *SImportEngineFailed = "silnik bazy danych nie mógł zapisać pliku";
inline constexpr const char *SEngineDetail = "Komunikat silnika bazy danych: %1";

} // namespace MvPlRes
