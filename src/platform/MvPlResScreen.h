#pragma once
// The Polish texts of the screen: the error-box title, the captions and buttons of message
// boxes, month and day names, and the Polish form of the one error the code raises in the
// platform's English (a copy between incompatible objects, EAssignError). An error is put
// into words where it is shown (DisplayText), from what it is rather than from its English
// message. Qt's own dialog texts are switched to these by the translator that
// InstallPolishMessages() installs (MvPlResQt.h).

#include "MvPlRes.h"

#include <QString>
#include <Qt>

class Exception;

namespace MvPlRes {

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
inline constexpr const char *SMsgDlgNoToAll = "Nie na wszystk&o";
inline constexpr const char *SMsgDlgYesToAll = "T&ak na wszystko";

// Month and day names. AMonth 1..12; ADay as Qt counts it, 1 = Monday .. 7 = Sunday.
QString ShortMonthName(int AMonth);
QString LongMonthName(int AMonth);
QString ShortDayName(int ADay);
QString LongDayName(int ADay);

// The copy error as it is shown (%1 the source's class or "nil", %2 the target's).
inline constexpr const char *SAssignErrorShown = "Nie można przypisać %1 do %2";

// The text the user is shown for an error: the Polish form of a copy error
// (EAssignError("nil", "TWOTStationsList") gives "Nie można przypisać nil do
// TWOTStationsList"), the message itself for every other error.
QString DisplayText(const Exception &AError);

} // namespace MvPlRes
