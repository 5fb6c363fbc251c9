/*
 * Pins the JSON text that JsonHelper writes for lists and reads back: an object with the single
 * key "array" and no spaces between tokens. Input of another shape must end in a nlohmann::json
 * exception.
 */
#include <gtest/gtest.h>

#include "assets/JsonHelper.h"
#include "signals/values/ConsumableType.h"

TEST(JsonHelper, WrapsArraysWithoutSpaces) {
  EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<bool>{}), R"({"array":[]})");
  EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<int>{-1, -1, -1, -1}), R"({"array":[-1,-1,-1,-1]})");
  EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<std::string>{"a", "b c"}), R"({"array":["a","b c"]})");
  EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<bool>{true, false}), R"({"array":[true,false]})");
}

TEST(JsonHelper, ReadsArraysBack) {
  EXPECT_EQ(JsonHelper::GetJsonArray<int>(R"({"array":[1,2,3]})"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(JsonHelper::GetJsonArray<bool>(R"({"array":[true]})"), (std::vector<bool>{true}));
  // Enum elements travel as their integer values, so -1 and 201 come back as the identical text.
  const auto types = JsonHelper::GetJsonArray<ConsumableType>(R"({"array":[-1,201]})");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(static_cast<int>(types[1]), 201);
  EXPECT_EQ(JsonHelper::ToJsonArray(types), R"({"array":[-1,201]})");
  // Two separate failures: a bare list without the "array" key, then an element of the wrong type.
  EXPECT_THROW(JsonHelper::GetJsonArray<int>(R"([1,2])"), nlohmann::json::exception);
  EXPECT_THROW(JsonHelper::GetJsonArray<int>(R"({"array":["x"]})"), nlohmann::json::exception);
}
