// Looking stations up by identifier stays right through every change of the list.

#include "uWOTData.h"

#include <gtest/gtest.h>

namespace {

TWOTStationData *NewStation(int AId, const QString &AName)
{
    auto *s = new TWOTStationData();
    s->SetId(AId);
    s->SetNazwa(AName);
    return s;
}

TEST(StationIdLookup, FollowsAddsSortsDeletesAndInPlaceChanges)
{
    TWOTStationsList list;
    list.Add(NewStation(30, "Cc"));
    list.Add(NewStation(10, "Aa"));
    list.Add(NewStation(20, "Bb"));
    EXPECT_EQ(list.IndexOfId(10), 1);
    list.Sort(ssName, true);
    EXPECT_EQ(list.IndexOfId(10), 0);
    EXPECT_EQ(list.IndexOfId(30), 2);
    list.Delete(0);
    EXPECT_EQ(list.IndexOfId(10), -1);
    EXPECT_EQ(list.IndexOfId(30), 1);
    list.Items(0)->SetId(99);  // changed without the list knowing
    EXPECT_EQ(list.IndexOfId(99), 0);
    EXPECT_EQ(list.IndexOfId(20), -1);
    list.Add(NewStation(99, "Dd"));
    EXPECT_EQ(list.IndexOfId(99), 2);  // the last station with the identifier wins
    EXPECT_THROW(list.StationById(20), EStationNotFound);
}

} // namespace
