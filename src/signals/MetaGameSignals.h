// MetaGameSignals: level choice and meta-game requests.
#pragma once

#include <chrono>
#include <string>

struct MetaGameSignals {
  struct MapViewSelected {};
  struct MapSelected {
    MapSelected(std::string mapDefinitionJson, int mapLevel)
        : MapDefintionJson(std::move(mapDefinitionJson)), MapLevel(mapLevel) {}
    std::string MapDefintionJson;  // the level definition text
    int MapLevel;
  };
  struct RefreshMap {};
  struct ConsumeEnergy {};
  struct ScheduleNotificationSignal {
    // The body comes before the title and subtitle. All three are plain strings, so a wrong order
    // compiles and only puts the texts in the wrong fields.
    ScheduleNotificationSignal(std::chrono::system_clock::time_point dateTime, std::string body, std::string title,
                               std::string subtitle)
        : DateTime(dateTime), Body(std::move(body)), Title(std::move(title)), Subtitle(std::move(subtitle)) {}
    // A point on the system clock, hence an absolute time and not a delay.
    std::chrono::system_clock::time_point DateTime;
    std::string Body;
    std::string Title;
    std::string Subtitle;
  };
};
