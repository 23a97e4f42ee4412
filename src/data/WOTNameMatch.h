#pragma once
// Station names typed on a keyboard without Polish letters: a plain letter of the typed
// text also matches the Polish letters built on it (A: Ą, C: Ć, E: Ę, L: Ł, N: Ń, O: Ó,
// S: Ś, Z: Ź and Ż), in either case, while a typed Polish letter matches only itself. So
// "KRAKOW" finds "KRAKÓW" but "KRAKÓW" does not find "KRAKOW".
//
// All comparisons here are exact per character otherwise (the caller brings both texts to
// the same case, as the list holds its names in upper case).

#include <QString>
#include <QStringList>

// The plain letter a Polish letter is built on ("Ż" gives "Z"); any other character as it is.
QChar WOTFoldLetter(QChar AChar);
// Every character folded.
QString WOTFoldName(const QString &AText);

// The characters a text holds, as a set of 64 bits: one bit for each of A-Z and 0-9, the rest
// sharing the other bits. A text can hold a fragment only when its set holds the fragment's;
// for a fragment of one plain letter or digit that is also enough.
quint64 WOTCharacterSet(QStringView AText);
bool WOTCharacterSetDecides(QStringView AFragment);

// The name holds the typed fragment somewhere (an empty fragment is held by every name).
bool WOTNameContains(const QString &AName, const QString &ATyped);
// The name begins with the typed fragment (an empty fragment begins only an empty name).
bool WOTNameStartsWith(const QString &AName, const QString &ATyped);
// The whole name matches the typed text.
bool WOTNameEquals(const QString &AName, const QString &ATyped);

// At most AMax names of ANames closest to the typed text by edit distance, both folded and
// in upper case; nearest first, ties in the order of ANames, each name once. A name is only
// offered when a few edits reach it (two, or a third of the typed letters) or when it begins
// with the typed text.
QStringList WOTClosestNames(const QStringList &ANames, const QString &ATyped, int AMax = 5);

// Why a station name cannot stand in the list, in Polish; empty when it can. A name is the
// letters of the Latin alphabet (Polish ones and those of the neighbours' names, in their
// composed form, no ligatures or width variants), the digits 0-9, single spaces between
// words and the punctuation - . , / ( ) '. So no name looks like another while being a
// different text: no letter of another script among Latin ones, no blank that is not a
// space, no combining mark laid over a letter. The caller gives the name in its normal
// form C (QString::normalized), as it is stored.
QString WOTStationNameProblem(const QString &AName);
