/*
 * Checks the map built on first use: key 11 is listed twice, so three pairs give two entries and
 * an error in the log.
 */
#include "game/tables/TSerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace External {
namespace {

using Pictures = TSerializableDictionary::TableBase<int, std::string>;

TEST(TSerializableDictionaryTest, BuildsOnceKeepingTheFirstOfARepeatedKey) {
    // The sink is in place before GetTable because the error is logged while the map is built, not
    // when the list is passed in.
    base::CapturingLogSink log;
    Pictures pictures({{11, "Icon_Chara_Diruvo_Beast"},
                       {12, "Icon_Chara_Diruvo_Human"},
                       {11, "Icon_Chara_Zaz_Beast"}});
    const auto& table = pictures.GetTable();
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(11), "Icon_Chara_Diruvo_Beast");
    EXPECT_TRUE(log.Contains("the key 11 is listed more than once", base::Log::Level::Error));

    // Later changes to the list do not reach a map already built.
    pictures.list.push_back({31, "Icon_Chara_Zaz_Beast"});
    // Equal addresses show that the second call returned the stored map.
    EXPECT_EQ(&pictures.GetTable(), &table);
    EXPECT_FALSE(table.contains(31));
}

}  // namespace
}  // namespace External
