// The station model and the list, lock and filter blocks it rests on.

#include "TestNetwork.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Counts its own destructions, to see who frees what.
class TTracked : public TObject {
public:
    // Each destruction adds one to the counter passed in, so a test can count exactly which
    // objects a list freed.
    explicit TTracked(int &ADestroyed) : FDestroyed(ADestroyed) {}
    ~TTracked() override { ++FDestroyed; }

private:
    // Held by reference, so the counter must outlive every TTracked that points to it.
    int &FDestroyed;
};

// Collects names in list order, so one comparison checks an entire order.
QStringList Names(const TWOTStationsList &AList)
{
    QStringList names;
    for (const TWOTStationData *s : AList)
        names << s->Nazwa();
    return names;
}

} // namespace

// --- TMvList -----------------------------------------------------------------------------

TEST(MvList, OwningListFreesWhatItDeletesButNotWhatItGivesUp)
{
    int destroyed = 0;
    auto *list = new TMvList;
    auto *kept1 = new TTracked(destroyed);
    auto *kept2 = new TTracked(destroyed);
    list->Add(new TTracked(destroyed));
    list->Add(kept1);
    list->Add(kept2);
    list->Add(new TTracked(destroyed));
    // Five entries now: unnamed, kept1, kept2, unnamed, null.
    list->Add(nullptr); // an empty slot is skipped by the ownership rule

    // Removing position 0 frees the first unnamed object: one destruction.
    list->Delete(0);
    EXPECT_EQ(destroyed, 1);
    list->Delete(0, false); // kept1 leaves without being freed
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(list->FreeOnDelete()) << "the one-call rule must not stick";
    // Extract removes kept2 without freeing it; the second call finds it gone and returns nullptr.
    EXPECT_EQ(list->Extract(kept2), kept2);
    EXPECT_EQ(list->Extract(kept2), nullptr);
    EXPECT_EQ(destroyed, 1);
    // Only two entries remain (the last unnamed object and the null), so index 7 is out of range.
    EXPECT_THROW(list->Delete(7, false), EListError);
    EXPECT_TRUE(list->FreeOnDelete()) << "restored after a failed deletion";

    // Only the last unnamed object is still owned; the null slot adds nothing, so the count
    // reaches 2.
    delete list; // frees the one it still holds
    EXPECT_EQ(destroyed, 2);
    // kept1 and kept2 were given up by the list, so the test frees them itself.
    delete kept1;
    delete kept2;
}

TEST(MvList, NonOwningStationListLeavesStationsAlone)
{
    TStationsBuilder owner;
    TWOTStationData *a = owner.Add(1, QStringLiteral("A"));
    {
        // Constructed with false, the list owns nothing: clearing it and destroying it at the end
        // of the block leave a to the builder.
        TWOTStationsList view(false);
        view.Add(a);
        view.Clear();
        view.Add(a);
    }
    EXPECT_EQ(owner.List.Items(0), a);
    EXPECT_EQ(a->Nazwa(), QStringLiteral("A")); // still alive (ASan would tell otherwise)
}

TEST(MvList, BulkOperationsNotifyOnceAndSwitchNoticesBackOn)
{
    TStationsBuilder b;
    // Ids 1 to 5 get names "5" down to "1", so the name sort below really moves items.
    for (int i = 1; i <= 5; ++i)
        b.Add(i, QString::number(6 - i));
    int notices = 0;
    b.List.OnChanged = [&](TObject *) { ++notices; };

    // A whole sort sends one notice, not one per move.
    b.List.Sort(ssName, true);
    EXPECT_EQ(notices, 1);
    b.List.Exchange(0, 1);
    EXPECT_EQ(notices, 2);

    // Clear is tested with notices switched off beforehand.
    b.List.SetExecuteOnChanged(false);
    b.List.Clear();
    EXPECT_EQ(notices, 3) << "Clear ends with notices on, whatever they were";
    EXPECT_TRUE(b.List.ExecuteOnChanged());

    b.Add(1, QStringLiteral("x"));
    EXPECT_EQ(notices, 4) << "a single addition notifies on its own";
}

// Destroying a list fires OnDestroy first, then a single change notice, and frees both owned
// items.
TEST(MvList, DestructionSendsOnDestroyThenOneChangeNotice)
{
    QStringList events;
    auto *list = new TMvList;
    int destroyed = 0;
    list->Add(new TTracked(destroyed));
    list->Add(new TTracked(destroyed));
    list->OnDestroy = [&](TObject *) { events << QStringLiteral("destroy"); };
    list->OnChanged = [&](TObject *) { events << QStringLiteral("changed"); };
    delete list;
    EXPECT_EQ(events, QStringList({QStringLiteral("destroy"), QStringLiteral("changed")}));
    EXPECT_EQ(destroyed, 2);
}

// --- TMvLockCounter ----------------------------------------------------------------------

TEST(MvLockCounter, EventsOnlyOnTheTransitions)
{
    TMvLockCounter lock;
    QStringList events;
    lock.OnDisable = [&](TObject *) { events << QStringLiteral("off"); };
    lock.OnEnable = [&](TObject *) { events << QStringLiteral("on"); };
    // Disables nest: OnDisable fires only on the step from 0 to 1 and OnEnable only on the step
    // back to 0; after two disables and one enable the counter is 1 and still disabled.
    lock.Disable();
    lock.Disable();
    lock.Enable();
    EXPECT_TRUE(lock.Disabled());
    lock.Enable();
    EXPECT_TRUE(lock.Enabled());
    EXPECT_EQ(events, QStringList({QStringLiteral("off"), QStringLiteral("on")}));
}

TEST(MvLockCounter, MisuseMessages)
{
    // Enabling a counter that was never disabled throws.
    TMvLockCounter fresh;
    EXPECT_EQ(ExceptionMessage([&] { fresh.Enable(); }),
              QStringLiteral("Blokada TMvLockCounter nie może zostać zdjęta, ponieważ nie została wcześniej założona"));

    TMvLockCounter single;
    // With OneStepOnly a second Disable throws and the count stays at 1.
    single.SetOneStepOnly(true);
    single.Disable();
    EXPECT_EQ(ExceptionMessage([&] { single.Disable(); }), QStringLiteral("Blokada jest już założona."));
    EXPECT_EQ(single.Count(), 1);

    // OneStepOnly cannot be switched on while the counter is above 1.
    TMvLockCounter nested;
    nested.Disable();
    nested.Disable();
    EXPECT_EQ(ExceptionMessage([&] { nested.SetOneStepOnly(true); }),
              QStringLiteral("Nie można ustawić własności OneStepOnly. Licznik blokad ma wartość: 2"));
}

// --- TFilterList -------------------------------------------------------------------------

class FilterListTest : public ::testing::Test {
protected:
    // Items get ids 1 to 4 and names "0" to "3"; positions 0 and 2 are in the filtered view.
    void SetUp() override
    {
        // filtered: yes, no, yes, no
        for (int i = 0; i < 4; ++i)
            b.Add(i + 1, QString::number(i))->SetFiltered(i % 2 == 0);
    }
    TStationsBuilder b;
};

TEST_F(FilterListTest, PositionsInTheFilteredView)
{
    EXPECT_EQ(b.List.FilteredCount(), 2);
    // The second item in the view (view index 1) is at list position 2; view index 2 does not
    // exist, so the result is -1.
    EXPECT_EQ(b.List.FilteredToIndex(1), 2);
    EXPECT_EQ(b.List.FilteredToIndex(2), -1);
    EXPECT_EQ(b.List.IndexToFiltered(2), 1);
    EXPECT_EQ(b.List.IndexToFiltered(1), 0) << "an item filtered out gives 0, not -1";
}

TEST_F(FilterListTest, FindNextAfterTheLastLeavesCursorAndIndex)
{
    // The start value -7 is overwritten by the first find.
    int index = -7;
    ASSERT_TRUE(b.List.FilterFindFirst(index));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(b.List.FilterFindNext(index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(b.List.FilterFindNext(index));
    EXPECT_EQ(index, 2);
    // Adding position 3 to the view after the search ran past the end lets FilterFindNext continue
    // from the last find at 2.
    b.List.Items(3)->SetFiltered(true);
    ASSERT_TRUE(b.List.FilterFindNext(index)) << "the cursor stayed at the last find";
    EXPECT_EQ(index, 3);
}

// --- Station records ---------------------------------------------------------------------

TEST(WOTStationData, NumberText)
{
    // Numbers are zero-padded to six digits; longer numbers are kept whole, and a minus sign goes
    // before the padding.
    const struct {
        int number;
        const char *text;
    } cases[] = {{5, "000005"}, {0, "000000"}, {123456, "123456"}, {1234567, "1234567"}, {-5, "-000005"}};
    for (const auto &c : cases) {
        TWOTStationData s;
        s.SetNumer(c.number);
        EXPECT_EQ(s.NumerAsString(), QLatin1String(c.text)) << c.number;
    }
    TWOTStationData s;
    // Leading zeros are accepted on input.
    s.SetNumerAsString(QStringLiteral("001234"));
    EXPECT_EQ(s.Numer(), 1234);
    // Text that does not convert throws EConvertError, and the number keeps its previous value of
    // 1234.
    EXPECT_THROW(s.SetNumerAsString(QStringLiteral("12a")), EConvertError);
    EXPECT_THROW(s.SetNumerAsString(QString()), EConvertError);
    EXPECT_EQ(s.Numer(), 1234);
}

TEST(WOTStationData, TypeText)
{
    TWOTStationData s;
    EXPECT_EQ(s.TypAsString(), QStringLiteral("N"));
    s.SetTyp(stNarrow);
    EXPECT_EQ(s.TypAsString(), QStringLiteral("W"));
    s.SetTyp(stWide);
    EXPECT_EQ(s.TypAsString(), QStringLiteral("LHS"));
}

// transition has an entry to junction; station gets entries first to junction only and then to
// transition, and the asserts pin how Wezlowa and ZeStPrzejscia answer at each step.
TEST(WOTStationData, JunctionAndTransitionStatus)
{
    TStationsBuilder b;
    TWOTStationData *junction = b.Add(1, QStringLiteral("Węzeł"));
    TWOTStationData *transition = b.Add(2, QStringLiteral("Przejście"));
    TWOTStationData *station = b.Add(3, QStringLiteral("Stacja"));
    TStationsBuilder::Link(transition, junction, 4);

    EXPECT_TRUE(junction->Wezlowa());
    EXPECT_FALSE(junction->ZeStPrzejscia());

    TStationsBuilder::Link(station, junction, 10);
    EXPECT_FALSE(station->Wezlowa());
    EXPECT_FALSE(station->ZeStPrzejscia());
    TStationsBuilder::Link(station, transition, 3);
    EXPECT_TRUE(station->ZeStPrzejscia());

    // IsWezlowa asks whether the station has an entry for the given id: 2 is linked, 3 is the
    // station's own id and is not.
    EXPECT_TRUE(station->IsWezlowa(2));
    EXPECT_FALSE(station->IsWezlowa(3));
    EXPECT_EQ(station->StacjeWezlowe()->IndexOf(1), 0);
}

TEST(WOTStationData, ClearKeepsFunctionRecordsAndTheDirectDistanceFlag)
{
    TWOTFunctionsList functions;
    functions.Add(new TWOTFunctionData(7, QStringLiteral("Pw"), QStringLiteral("wagonowe")));
    TStationsBuilder b;
    TWOTStationData *j = b.Add(1, QStringLiteral("J"));
    TWOTStationData *s = b.Add(2, QStringLiteral("S"), 12, stWide);
    s->SetWezlowaDoObliczen(true);
    s->SetGraniczna(true);
    s->Czynnosci()->Add(functions.FindById(7));
    TStationsBuilder::Link(s, j, 5);

    // Clear resets id, number, type, the Graniczna flag and the function list, but the function
    // record stays alive in its owning list, and WezlowaDoObliczen survives.
    s->Clear();
    EXPECT_EQ(s->Id(), 0);
    EXPECT_EQ(s->Numer(), 0);
    EXPECT_EQ(s->Typ(), stNormal);
    EXPECT_FALSE(s->Graniczna());
    EXPECT_EQ(s->Czynnosci()->Count(), 0);
    EXPECT_TRUE(s->Wezlowa());
    EXPECT_TRUE(s->WezlowaDoObliczen());
    EXPECT_EQ(functions.FindById(7)->Symbol(), QStringLiteral("Pw"));
}

TEST(WOTStationData, FunctionSymbolsLetterFirstThenPolishCollation)
{
    TWOTFunctionsList functions;
    const QStringList symbols = {QStringLiteral("3a"), QStringLiteral("B"), QStringLiteral("a"), QString(),
                                 QStringLiteral("ą"), QStringLiteral("-x")};
    TWOTStationData s;
    // Each function gets its index as id, so functions.Items(i) has symbol symbols[i].
    for (int i = 0; i < symbols.size(); ++i) {
        functions.Add(new TWOTFunctionData(i, symbols[i], QStringLiteral("opis ") + symbols[i]));
        s.Czynnosci()->Add(functions.Items(i));
    }
    // After CzynnosciAsString the station's function list is in the order the text uses: the empty
    // symbol, then symbols starting with a letter in Polish order (a, ą, B), then the others in no
    // fixed order.
    const QString text = s.CzynnosciAsString();
    QStringList order;
    for (const TWOTFunctionData *f : *s.Czynnosci())
        order << f->Symbol();
    ASSERT_EQ(order.size(), 6);
    EXPECT_EQ(order.mid(0, 4), QStringList({QString(), QStringLiteral("a"), QStringLiteral("ą"), QStringLiteral("B")}));
    EXPECT_TRUE(order.mid(4).contains(QStringLiteral("3a")) && order.mid(4).contains(QStringLiteral("-x")));
    EXPECT_EQ(text, order.join(u' '));

    TWOTStationData t;
    t.Czynnosci()->Add(functions.Items(1)); // B
    t.Czynnosci()->Add(functions.Items(2)); // a
    EXPECT_EQ(t.CzynnosciAsString(), QStringLiteral("a B"));
    // The description puts one "symbol - description" per line, joined by CRLF, in the same order.
    EXPECT_EQ(t.CzynnosciOpisAsString(), QStringLiteral("a - opis a\r\nB - opis B"));
    // A station that has functions gives 0 for (0, 0).
    EXPECT_EQ(t.SelectType(0, 0), 0);
    EXPECT_EQ(TWOTStationData().SelectType(3, 9), 1) << "no functions: closed for consignments";
    EXPECT_EQ(TWOTStationData().CzynnosciAsString(), QString());
}

// --- Copies ------------------------------------------------------------------------------

TEST(WOTStationsList, AssignCopiesStationsButSharesJunctionStationsAndFunctions)
{
    // The source has a junction j and a station s with every copied field set, a shared function
    // and one junction entry, all explicitly taken out of the filtered view.
    TWOTFunctionsList functions;
    functions.Add(new TWOTFunctionData(1, QStringLiteral("Pw"), QStringLiteral("wagonowe")));
    TStationsBuilder b;
    TWOTStationData *j = b.Add(10, QStringLiteral("Węzeł"), 100);
    TWOTStationData *s = b.Add(20, QStringLiteral("Stacja"), 200, stNarrow);
    s->SetGraniczna(true);
    s->SetZakresCzasu(QStringLiteral("7-15"));
    s->SetWezlowaDoObliczen(true);
    s->Czynnosci()->Add(functions.Items(0));
    TWOTJunctionData *entry = TStationsBuilder::Link(s, j, 17);
    entry->SetFiltered(false);
    s->SetFiltered(false);

    TWOTStationsList copy;
    int notices = 0;
    copy.OnChanged = [&](TObject *) { ++notices; };
    copy.Assign(&b.List);
    // The whole Assign sends one change notice.
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(copy.Count(), 2);
    TWOTStationData *c = copy.Items(1);
    EXPECT_NE(c, s);
    EXPECT_EQ(c->Id(), 20);
    EXPECT_EQ(c->Numer(), 200);
    EXPECT_EQ(c->Nazwa(), QStringLiteral("Stacja"));
    EXPECT_EQ(c->Typ(), stNarrow);
    EXPECT_TRUE(c->Graniczna());
    EXPECT_TRUE(c->WezlowaDoObliczen());
    EXPECT_EQ(c->ZakresCzasu(), QStringLiteral("7-15"));
    EXPECT_FALSE(c->Filtered());
    // The function record is shared, not copied.
    EXPECT_EQ(c->Czynnosci()->Items(0), functions.Items(0));
    ASSERT_EQ(c->StacjeWezlowe()->Count(), 1);
    // The junction entry is a new object, but its junction is still the source list's j rather
    // than the copy's station 10.
    EXPECT_NE(c->StacjeWezlowe()->Items(0), entry);
    EXPECT_EQ(c->StacjeWezlowe()->Items(0)->StacjaWezlowa(), j) << "refers to the source list's junction";
    EXPECT_EQ(c->StacjeWezlowe()->Items(0)->Odleglosc(), 17);
    EXPECT_TRUE(c->StacjeWezlowe()->Items(0)->Filtered()) << "an entry copy keeps its own flags";

    // Assigning a list to itself must not clear it first.
    copy.Assign(&copy);
    EXPECT_EQ(copy.Count(), 2) << "assigning a list to itself keeps it";

    EXPECT_EQ(ExceptionMessage([&] { copy.Assign(nullptr); }), QStringLiteral("Cannot assign a nil to a TWOTStationsList"));
}

TEST(WOTStationsList, CopyingIntoAnotherClassIsAnInvalidCast)
{
    TWOTStationData s;
    TWOTJunctionData j;
    // A station and a junction entry cannot be assigned to each other, in either direction.
    EXPECT_THROW(j.Assign(&s), EInvalidCast);
    EXPECT_THROW(s.Assign(&j), EInvalidCast);
}

// --- Searches ----------------------------------------------------------------------------

class StationSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data include two names that differ only in case, number 1200 shared by ids 1 and 5,
        // the six-digit number 312450, and an empty name.
        b.Add(1, QStringLiteral("Kraków Główny"), 1200);
        b.Add(2, QStringLiteral("Kraków Płaszów"), 1250);
        b.Add(3, QStringLiteral("kraków Bieżanów"), 312450);
        b.Add(4, QStringLiteral("Łódź Kaliska"), 1299);
        b.Add(5, QStringLiteral("ŁÓDŹ KALISKA"), 1200);
        b.Add(6, QString(), 5000);
    }
    TStationsBuilder b;
};

TEST_F(StationSearchTest, ByIdAndNumber)
{
    EXPECT_EQ(b.List.FindById(4)->Nazwa(), QStringLiteral("Łódź Kaliska"));
    EXPECT_EQ(b.List.FindById(99), nullptr);
    EXPECT_EQ(ExceptionMessage([&] { b.List.StationById(99); }), QStringLiteral("Nie znaleziono stacji o identyfikatorze: 99"));
    EXPECT_THROW(b.List.StationById(99), EStationNotFound);
    EXPECT_EQ(b.List.IndexOf(1200), 4) << "the last station with the number";
    EXPECT_EQ(b.List.FindByNumber(1250)->Id(), 2);
    EXPECT_EQ(b.List.FindByNumber(7), nullptr);
}

TEST_F(StationSearchTest, NameSearch)
{
    const struct {
        const char *name;
        bool partial;
        int index;
    } cases[] = {
        {"Kraków", true, 0},           // first from the start
        {"kraków", true, 2},           // partial is case-sensitive
        {"Kraków Główny Osobowy", true, -1}, // a shorter name does not match
        {"", true, 5},                 // an empty fragment matches only an empty name
        {"łódź kaliska", false, 4},    // exact is case-insensitive, the last match wins
        {"Lodz Kaliska", false, 4},    // a plain letter also stands for its Polish letter
        {"Łodź Kaliską", false, -1},   // but a typed Polish letter only for itself
        {"Kraków", false, -1},         // and the whole name must match
    };
    for (const auto &c : cases)
        EXPECT_EQ(b.List.IndexOf(QString::fromUtf8(c.name), c.partial), c.index) << c.name << " " << c.partial;
    EXPECT_EQ(b.List.FindByName(QStringLiteral("KRAKÓW PŁASZÓW"))->Id(), 2);
}

TEST_F(StationSearchTest, NumberSearchOnTheSixDigitText)
{
    // Searches run on the padded text: 1200 is "001200" and 312450 is "312450", so "12" matches
    // nothing, "31" matches position 2, and "0012" matches 001200, 001250 and 001299, the first
    // being position 0.
    EXPECT_EQ(b.List.IndexOfNumber(QStringLiteral("12"), true), -1) << "no six-digit text begins with 12";
    EXPECT_EQ(b.List.IndexOfNumber(QStringLiteral("31"), true), 2);
    EXPECT_EQ(b.List.IndexOfNumber(QStringLiteral("0012"), true), 0) << "the first numbered 1200-1299";
    EXPECT_EQ(b.List.IndexOfNumber(QStringLiteral("001200"), false), 4) << "exact: the last match";
    // An exact search needs the whole six-digit text.
    EXPECT_EQ(b.List.IndexOfNumber(QStringLiteral("1200"), false), -1);
}

TEST_F(StationSearchTest, FindByOldIdMatchesByNumber)
{
    TStationsBuilder newer;
    newer.Add(50, QStringLiteral("Kraków Płaszów"), 1250);
    // Looks up id 2 in the old list (number 1250) and returns the station with that number here,
    // id 50; id 1's number 1200 has no match, so the result is nullptr.
    EXPECT_EQ(newer.List.FindByOldId(&b.List, 2)->Id(), 50);
    EXPECT_EQ(newer.List.FindByOldId(&b.List, 1), nullptr);
    EXPECT_EQ(ExceptionMessage([&] { newer.List.FindByOldId(nullptr, 2); }), QStringLiteral("Brak danych w liście zapasowej."));
    // An id missing from the old list throws, rather than returning nullptr.
    EXPECT_THROW(newer.List.FindByOldId(&b.List, 77), EStationNotFound);
}

// --- Sort ----------------------------------------------------------------------------

TEST(WOTStationsList, SortKeys)
{
    // Malbork is the junction of every other station, and names, numbers and ids are each in a
    // different order so that every key moves the list.
    TStationsBuilder b;
    TWOTStationData *j = b.Add(3, QStringLiteral("Malbork"), 30);
    TStationsBuilder::Link(b.Add(1, QStringLiteral("Łódź"), 50), j, 1);
    TStationsBuilder::Link(b.Add(4, QStringLiteral("lublin"), 10), j, 1);
    TStationsBuilder::Link(b.Add(2, QStringLiteral("Ćmielów"), 20), j, 1);
    TStationsBuilder::Link(b.Add(5, QStringLiteral("Czersk"), 40), j, 1);

    b.List.Sort(ssName, true);
    // Polish order ignoring case: C before Ć, and lower-case lublin between Ć and Ł.
    EXPECT_EQ(Names(b.List), QStringList({QStringLiteral("Czersk"), QStringLiteral("Ćmielów"), QStringLiteral("lublin"),
                                          QStringLiteral("Łódź"), QStringLiteral("Malbork")}));
    // Descending by number: 50 first, 10 last.
    b.List.Sort(ssNumber, false);
    EXPECT_EQ(b.List.Items(0)->Numer(), 50);
    EXPECT_EQ(b.List.Items(4)->Numer(), 10);
    b.List.Sort(ssId, true);
    EXPECT_EQ(b.List.Items(0)->Id(), 1);
    EXPECT_EQ(b.List.Items(4)->Id(), 5);
    b.List.Sort(ssIsJunction, false);
    EXPECT_EQ(b.List.Items(0), j) << "junction stations first";
    b.List.Sort(ssIsJunction, true);
    EXPECT_EQ(b.List.Items(4), j);

    const QStringList before = Names(b.List);
    // ssList leaves the current order as it is.
    b.List.Sort(ssList, true);
    EXPECT_EQ(Names(b.List), before);
}

// Sorting by name also leaves the list's cached name order behind: it must stay true to the
// list after this and after any later reordering.
TEST(WOTStationsList, NameSortKeepsEqualNamesInOrderAndTheCachedOrderTrue)
{
    TStationsBuilder b;
    b.Add(1, QStringLiteral("Łódź"));
    b.Add(2, QStringLiteral("Bytom"));
    b.Add(3, QStringLiteral("Łódź"));
    b.Add(4, QStringLiteral("Żary"));
    b.Add(5, QStringLiteral("Bytom"));
    // Maps an order of list positions to the ids at those positions.
    const auto ids = [&](const std::vector<int> &AOrder) {
        std::vector<int> result;
        for (int i : AOrder)
            result.push_back(b.List.Items(i)->Id());
        return result;
    };
    const auto listIds = [&] {
        std::vector<int> result;
        for (const TWOTStationData *s : b.List)
            result.push_back(s->Id());
        return result;
    };

    // Descending: Żary(4), then the two Łódź entries in list order (1, 3), then the two Bytom
    // entries (2, 5).
    b.List.Sort(ssName, false);
    EXPECT_EQ(listIds(), std::vector<int>({4, 1, 3, 2, 5}));
    EXPECT_EQ(ids(b.List.OrderOf(ssName, false)), listIds());
    // Ascending: Bytom 2 and 5, Łódź 1 and 3, Żary 4.
    EXPECT_EQ(ids(b.List.OrderOf(ssName, true)), std::vector<int>({2, 5, 1, 3, 4}));

    // After the id sort the list is 5, 4, 3, 2, 1, so equal names now come as 3 before 1 and 5
    // before 2.
    b.List.Sort(ssId, false);
    EXPECT_EQ(ids(b.List.OrderOf(ssName, false)), std::vector<int>({4, 3, 1, 5, 2}))
        << "equal names keep the list's order of the moment";
    b.List.Sort(ssName, true);
    EXPECT_EQ(listIds(), std::vector<int>({5, 2, 3, 1, 4}));
    EXPECT_EQ(ids(b.List.OrderOf(ssName, true)), listIds());
}

TEST(MvList, APermutationMustNameEveryPositionOnce)
{
    TStationsBuilder b;
    for (int i = 1; i <= 3; ++i)
        b.Add(i, QString::number(i));
    // Too short, a repeated position, position 3 out of range, and a negative position.
    const std::vector<int> bad[] = {{0, 1}, {0, 1, 1}, {0, 1, 3}, {2, 1, -1}};
    for (const std::vector<int> &order : bad) {
        EXPECT_THROW(b.List.Permute(order), EListError);
        EXPECT_EQ(Names(b.List), QStringList({"1", "2", "3"})) << "a refused order changes nothing";
    }
    // Each entry names the old position that moves to that new position: new 0 takes old 2 ("3"),
    // then old 0 and old 1.
    b.List.Permute({2, 0, 1});
    EXPECT_EQ(Names(b.List), QStringList({"3", "1", "2"}));
}

TEST(WOTStationsList, SortHandlesExtremeIds)
{
    TStationsBuilder b;
    // Ids at both ends of the int range plus 0 must come out as b (minimum), c (0), a (maximum).
    b.Add(2147483647, QStringLiteral("a"));
    b.Add(-2147483647 - 1, QStringLiteral("b"));
    b.Add(0, QStringLiteral("c"));
    b.List.Sort(ssId, true);
    EXPECT_EQ(Names(b.List), QStringList({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
}

// --- Upper-case names ----------------------------------------------------------------------

TEST(WOTUpperName, PolishLettersTakeTheirCapitals)
{
    const struct {
        const char *Name;
        const char *Upper;
    } cases[] = {
        {"Łódź Kaliska", "ŁÓDŹ KALISKA"},
        {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"Sławków Południowy LHS/Sławków", "SŁAWKÓW POŁUDNIOWY LHS/SŁAWKÓW"},
        {"Kraków Płaszów 2", "KRAKÓW PŁASZÓW 2"},
        {"ŻARY", "ŻARY"},
        {"", ""},
    };
    // Digits, spaces, the slash and existing capitals stay as they are; an empty name stays empty.
    for (const auto &c : cases)
        EXPECT_EQ(WOTUpperName(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Upper)) << c.Name;
}
