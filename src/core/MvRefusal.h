#pragma once
// A refusal of what the user typed or asked for (a date without a list in force, a station
// already on the route, a file that is not a list): nothing went wrong in the program, so
// the window layer shows it as a warning, not in the error box.

#include "MvExceptions.h"

MV_EXCEPTION_CLASS(EUserRefusal, MvException)
