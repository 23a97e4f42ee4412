#pragma once
// The Polish texts of the messages that come from the platform rather than from the program:
// conversion, file and memory errors, the error-box title, the captions and buttons of
// message boxes, month and day names, the Boolean field texts.
//
// One catalogue for the whole program. Code that raises such an error uses the constant
// here (Format() fills the placeholders); the window layer passes every message it shows
// through Translate(), so an English platform text that still reaches it (a library error,
// an exception of the object layer) is shown in Polish. Qt's own dialog texts are switched
// to these by the translator that InstallPolishMessages() installs (MvPlResQt.h).
//
// QtCore only: the data layer uses the conversion messages without a display.

#include <QString>
#include <Qt>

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

// Input.
inline constexpr const char *SInvalidInputValue =
    "Wprowadzono nieprawidłową wartość.  Proszę wcisnąć Esc aby anulować zmiany.";

// The box that shows an error nobody handled.
inline constexpr const char *SExceptTitle = "Błąd aplikacji";

// Message box captions.
inline constexpr const char *SMsgDlgWarning = "Ostrzeżenie";
inline constexpr const char *SMsgDlgError = "Błąd";
inline constexpr const char *SMsgDlgInformation = "Informacja";
inline constexpr const char *SMsgDlgConfirm = "Potwierdzenie";

// Message box buttons ("&" marks the accelerator letter).
inline constexpr const char *SMsgDlgYes = "&Tak";
inline constexpr const char *SMsgDlgNo = "&Nie";
inline constexpr const char *SMsgDlgOK = "OK";
inline constexpr const char *SMsgDlgCancel = "Anuluj";
inline constexpr const char *SMsgDlgHelp = "&Pomoc";
inline constexpr const char *SHelpButton = "Pomoc";
inline constexpr const char *SCloseButton = "&Zamknij";
inline constexpr const char *SMsgDlgAbort = "Prze&rwij";
inline constexpr const char *SMsgDlgRetry = "&Powtórz";
inline constexpr const char *SMsgDlgIgnore = "&Ignoruj";
inline constexpr const char *SMsgDlgAll = "&Wszystkie";
inline constexpr const char *SMsgDlgNoToAll = "Nie na wszystk&o";
inline constexpr const char *SMsgDlgYesToAll = "T&ak na wszystko";

// Window errors.
inline constexpr const char *SOutOfResources = "Brak zasobów systemowych.";
inline constexpr const char *SWindowCreate = "Błąd tworzenia okna";
inline constexpr const char *SCannotFocus = "Nie można zaznaczyć nieaktywnego lub niewidocznego elementu";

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

// Month and day names. AMonth 1..12; ADay as Qt counts it, 1 = Monday .. 7 = Sunday.
QString ShortMonthName(int AMonth);
QString LongMonthName(int AMonth);
QString ShortDayName(int ADay);
QString LongDayName(int ADay);

// The Polish form of a whole platform message written in English, its placeholders filled
// ("'abc' is not a valid date" gives "'abc' nie jest prawidłową wartością daty"). A text
// the catalogue does not know comes back unchanged, so every message may pass through.
QString Translate(const QString &AMessage);

} // namespace MvPlRes
