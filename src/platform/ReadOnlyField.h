#pragma once
// A line edit that shows what the user reads but cannot change (a result, a station's
// functions): read-only, and told to a screen reader as read-only text. Qt's own interface
// of a read-only line edit reports it editable as well, so a screen reader announces an
// edit to type into; this one reports it read-only and not editable, with its name, its
// text as the value and the text interface a reader reads it through.

class QLineEdit;

// Makes AEdit read-only and gives it the read-only interface for screen readers.
void MakeReadOnlyField(QLineEdit *AEdit);
