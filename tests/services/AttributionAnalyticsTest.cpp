// The local attribution log: the install is the first start without a log,
// every start is one line in the data directory, and switched off on the
// device nothing is kept.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "services/analytics/LocalAttributionAnalytics.h"

namespace {

// Keeps what the analytics reports in order of arrival, with both failure callbacks feeding one
// list, so a test can count outcomes over several starts.
class Receiver final : public IConversionDataListener {
 public:
  void OnConversionDataSuccess(const AttributionData& data) override { conversions.push_back(data); }
  void OnConversionDataFail(const std::string& error) override { failures.push_back(error); }
  void OnAppOpenAttribution(const AttributionData&) override {}
  void OnAppOpenAttributionFailure(const std::string& error) override { failures.push_back(error); }
  std::vector<AttributionData> conversions;
  std::vector<std::string> failures;
};

class AttributionAnalyticsTest : public servicestest::ServicesFixture {
 protected:
  // Each call builds a new object on the same preferences, clock and directory, so it stands for
  // another start of the game: what it knows of earlier ones comes from those three.
  LocalAttributionAnalytics Analytics() { return LocalAttributionAnalytics(preferences, clock, directory.Path()); }
  // Parses one JSON value per line. A missing log gives an empty list, and a malformed line throws
  // out of the parse and fails the test.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(directory.Path() / LocalAttributionAnalytics::FileName);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  Receiver receiver;
};

TEST_F(AttributionAnalyticsTest, TheFirstStartIsTheInstallAndEveryStartIsLogged) {
  Analytics().Start(AttributionSettings{}, receiver);
  // An hour passes so that the second line's time can be told from the first's.
  clock.Advance(engine::TicksPerHour);
  Analytics().Start(AttributionSettings{}, receiver);
  ASSERT_EQ(receiver.conversions.size(), 2u);
  EXPECT_EQ(receiver.conversions[0].at("af_status"), "Organic");
  EXPECT_EQ(receiver.conversions[0].at("is_first_launch"), "true");
  EXPECT_EQ(receiver.conversions[1].at("is_first_launch"), "false");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "app_open");
  EXPECT_EQ(lines[1]["utc"].get<engine::UtcTicks>(), servicestest::Start + engine::TicksPerHour);
}

TEST_F(AttributionAnalyticsTest, SwitchedOffItDeletesTheLogAndRecordsNothingUntilSwitchedOn) {
  Analytics().Start(AttributionSettings{}, receiver);
  Analytics().SetEnabled(false);
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / LocalAttributionAnalytics::FileName));
  // Asked of a new object, so the setting must have outlived the one that changed it.
  EXPECT_FALSE(Analytics().IsEnabled()) << "kept on the device";
  Analytics().Start(AttributionSettings{}, receiver);
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / LocalAttributionAnalytics::FileName));
  ASSERT_EQ(receiver.failures.size(), 1u);
  EXPECT_EQ(receiver.failures[0], LocalAttributionAnalytics::SwitchedOff);

  Analytics().SetEnabled(true);
  Analytics().Start(AttributionSettings{}, receiver);
  // One line, not two: the first start's line went with the deleted log, and the start while
  // switched off wrote none.
  EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
