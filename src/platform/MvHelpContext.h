#pragma once
// The program's help context numbers: each names one topic, help/NNN.html. A window, page or
// panel carries the number of its topic, and F1 (or a help command) shows that topic.
//
// A plain enum on purpose: the numbers are stored in widget properties and handed to
// MvShowHelp as ints, and a new topic is one line here and one page in help/.

enum THelpContext : int {
    hcNone = 0,               // no topic of its own: the parent's or the window's is shown
    hcAbout = 1,              // "O programie"
    hcDateAndEdition = 5,     // the calculation date and the choice of the WOT list
    hcPrintAndExport = 6,     // printing, PDF, CSV and the clipboard
    hcOpenAndImport = 7,      // opening another list and importing one from CSV files
    hcNamesWithoutPolishLetters = 8,
    hcMainWindow = 99,
    hcStationsPage = 100,     // the "Stacje WOT" page
    hcMinimalDistancePage = 110,
    hcRealDistancePage = 120,
    hcRelation = 201,         // typing the stations of a relation
    hcStationSelection = 202, // the "Wybór stacji" window
    hcMinimalDistanceComputation = 203,
    hcResult = 204,
    hcRoute = 205,            // the carriage route ("Droga przewozu")
    hcBatch = 206,            // "Obliczenia seryjne": a file of relations at once
    hcDistanceTable = 207,    // the "Tabela odległości" window
    hcEditionComparison = 208, // "Porównaj wydania": what changed between two editions
    hcHistory = 209,          // the "Historia obliczeń" window
};
