#pragma once
// The Polish texts of the errors the code raises in the platform's manner: conversion,
// file, memory and list errors, the Boolean and data field texts. Code that raises such
// an error uses the constant here (Format() fills the placeholders).
//
// QtCore only: the data layer raises these without a display. The texts of the screen
// (message-box captions and buttons, window errors, month names) and the translation of
// English messages on display live with the window layer, in MvPlResScreen.h.

#include <QString>

namespace MvPlRes {

// Conversion errors.
inline constexpr const char *SUnknown = "<nieznany>";
inline constexpr const char *SInvalidInteger = "'%s' nie jest prawidłową wartością typu liczbowego";
inline constexpr const char *SInvalidFloat = "'%s' nie jest prawidłową wartością typu rzeczywistego";
inline constexpr const char *SInvalidDate = "'%s' nie jest prawidłową wartością daty";
inline constexpr const char *SInvalidTime = "'%s' nie jest prawidłową wartością czasu";
inline constexpr const char *SInvalidDateTime = "'%s' nie jest prawidłową wartością daty lub czasu";
inline constexpr const char *STimeEncodeError = "Nieprawidłowy argument do obliczenia czasu";
inline constexpr const char *SDateEncodeError = "Nieprawidłowy argument do obliczenia daty";
inline constexpr const char *SInvalidFormat = "Format '%s' nieprawidłowy lub niekompatybilny z argumentem";
inline constexpr const char *SArgumentMissing = "Brak argumentu dla formatu '%s'";
inline constexpr const char *SInvalidCast = "Nieprawidłowe rzutowanie klasy";
// An object copied into one of a class it cannot take. Raised in the platform's English
// wording, which the window layer shows in Polish; callers quote it as it stands.
inline constexpr const char *SAssignError = "Cannot assign a %s to a %s";
inline constexpr const char *SInvalidVarOp = "Nieprawidłowa operacja na zmiennej typu Variant";

// Memory, arithmetic and run-time errors.
inline constexpr const char *SOutOfMemory = "Brak pamięci";
inline constexpr const char *SDivByZero = "Dzielenie przez zero";
inline constexpr const char *SIntOverflow = "Przepełnienie liczby typu Integer";
inline constexpr const char *SInvalidOp = "Nieprawidłowa operacja na liczbach zmiennoprzecinkowych";
inline constexpr const char *SOverflow = "Przepełnienie liczby typu Float";
inline constexpr const char *SInvalidPointer = "Nieprawidłowa operacja na wskaźniku";
inline constexpr const char *SStackOverflow = "Przepełnienie stosu";
inline constexpr const char *SOperationAborted = "Operacja przerwana";
inline constexpr const char *SExternalException = "Wyjątek zewnętrzny %x";

// File errors.
inline constexpr const char *SInOutError = "Błąd wejścia/wyjścia nr: %d";
inline constexpr const char *SFileNotFound = "Nie znaleziono pliku";
inline constexpr const char *STooManyOpenFiles = "Zbyt wiele otwartych plików";
inline constexpr const char *SAccessDenied = "Zabroniony dostęp do pliku";
inline constexpr const char *SDiskFull = "Dysk jest pełny";
inline constexpr const char *SCannotCreateDir = "Nie można utworzyć katalogu.";
inline constexpr const char *SFCreateError = "Nie można utworzyć pliku: %s";
inline constexpr const char *SFOpenError = "Nie można otworzyć pliku: %s";
// With the file name in double quotes and the system's reason after it.
inline constexpr const char *SFCreateErrorEx = "Nie można utworzyć pliku: \"%s\". %s";
inline constexpr const char *SFOpenErrorEx = "Nie można otworzyć pliku: \"%s\". %s";

// Lists.
inline constexpr const char *SListIndexError = "Indeks listy poza zakresem (%d)";

// Input.
inline constexpr const char *SInvalidInputValue =
    "Wprowadzono nieprawidłową wartość.  Proszę wcisnąć Esc aby anulować zmiany.";

// Data fields.
inline constexpr const char *STextFalse = "Nie";
inline constexpr const char *STextTrue = "Tak";
inline constexpr const char *SParameterNotFound = "Nie znaleziono parametru o nazwie: '%s'";
inline constexpr const char *SFieldRequired = "Pole: %s nie może być puste";
inline constexpr const char *SInvalidFieldFloat =
    "Wartość '%s' wpisana dla pola: %s nie jest prawidłową liczbą rzeczywistą.";
inline constexpr const char *SDeleteRecordQuestion = "Usunąć rekord?";

// The list and its database, as the command-line tool and the program report them.
inline constexpr const char *SNoEditionForDate = "Na dzień %s nie obowiązuje żaden wykaz WOT";
inline constexpr const char *SOutputWriteError = "Nie można zapisać wyniku: %s";
inline constexpr const char *SDbFileLine = "Plik bazy danych: %s";
inline constexpr const char *SDbFileLineCause = "Plik bazy danych: %s (%s).";
inline constexpr const char *SDbFileLineServer = "Plik bazy danych na serwerze %s: %s";
inline constexpr const char *SDbFileMissing = "plik nie istnieje";
inline constexpr const char *SDbFileIsFolder = "to jest folder, a nie plik";
inline constexpr const char *SDbFileNoPermission = "brak uprawnień do odczytu pliku";
inline constexpr const char *SDbFileNotDatabase = "plik nie jest bazą danych Firebird";
inline constexpr const char *SImportWriteError = "Nie można zapisać bazy danych do pliku %s: %s.";
inline constexpr const char *SImportNoWriteAccess = "brak prawa zapisu w folderze %s";
inline constexpr const char *SImportNameTooLong = "nazwa pliku jest za długa";
inline constexpr const char *SImportEngineFailed = "silnik bazy danych nie mógł zapisać pliku";
inline constexpr const char *SEngineDetail = "Komunikat silnika bazy danych: %s";

} // namespace MvPlRes
