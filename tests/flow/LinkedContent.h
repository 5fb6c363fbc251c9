// A content folder made of another one (the build's) linked in
// entry by entry, with files the test writes in place of some and others
// left out, so a test of the game's flow can run on the real content with
// stand-ins for what it must not depend on (the looks of a screen) or for
// what it checks the game survives without.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/TestGame.h"

namespace flowtest {

class LinkedContent final {
 public:
  // written: asset key -> the file's text; missing: keys whose files are left out.
  LinkedContent(const std::filesystem::path& source, const std::map<std::string, std::string>& written,
                const std::set<std::string>& missing = {});
  const std::filesystem::path& Path() const { return folder_.Path(); }

  // The file of `source` a key names: itself when it exists, else with the
  // template extension added to a key without one.
  static std::filesystem::path FileOf(const std::filesystem::path& source, const std::string& key);
  // A layout template of an empty full-screen canvas.
  static std::string EmptyScreen(const std::string& name);

 private:
  testsupport::TempDirectory folder_;
};

}  // namespace flowtest
