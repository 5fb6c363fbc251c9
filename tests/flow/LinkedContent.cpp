/*
 * Builds a temporary folder that mirrors a content folder through symlinks, with some files
 * replaced and others left out. The constructor first gathers the paths of both kinds in one set,
 * links everything else, and only then writes the replacements. That order matters: writing to a
 * path already linked would go through the link and change the source file.
 */
#include "LinkedContent.h"

#include <algorithm>
#include <fstream>

namespace flowtest {
namespace {

namespace fs = std::filesystem;

bool Under(const fs::path& folder, const fs::path& file) {
  // The slash keeps sibling names apart: "UI" matches "UI/Shop.prefab" but not
  // "UIExtra/Shop.prefab".
  const std::string prefix = folder.generic_string() + "/";
  return file.generic_string().rfind(prefix, 0) == 0;
}

// Links every entry of `from` into `to`, entry by entry only in the folders
// that hold a file of the test's own.
void Link(const fs::path& from, const fs::path& to, const fs::path& relative, const std::set<fs::path>& own) {
  fs::create_directories(to / relative);
  for (const auto& entry : fs::directory_iterator(from / relative)) {
    const fs::path item = relative / entry.path().filename();
    if (own.contains(item)) continue;
    const bool holdsOwn = std::any_of(own.begin(), own.end(), [&](const fs::path& file) { return Under(item, file); });
    // Such a folder must be a real one, since a file written inside a linked folder would land in
    // the source.
    if (entry.is_directory() && holdsOwn) {
      Link(from, to, item, own);
    } else if (entry.is_directory()) {
      fs::create_directory_symlink(entry.path(), to / item);
    } else {
      fs::create_symlink(entry.path(), to / item);
    }
  }
}

}  // namespace

fs::path LinkedContent::FileOf(const fs::path& source, const std::string& key) {
  if (fs::is_regular_file(source / key)) return key;
  // For example "UI/Shop" becomes "UI/Shop.prefab", while a key with an extension stays as it is.
  return fs::path(key + (fs::path(key).has_extension() ? "" : ".prefab"));
}

std::string LinkedContent::EmptyScreen(const std::string& name) {
  return R"({"root": {"name": ")" + name + R"(", "rect": {"stretch": true}, "components": [{"type": "Canvas"}]}})";
}

LinkedContent::LinkedContent(const fs::path& source, const std::map<std::string, std::string>& written,
                             const std::set<std::string>& missing) {
  std::set<fs::path> own;
  for (const auto& key : missing) own.insert(FileOf(source, key));
  for (const auto& [key, text] : written) own.insert(FileOf(source, key));
  Link(source, Path(), {}, own);
  for (const auto& [key, text] : written) {
    // A key given as both written and missing stays missing.
    if (!missing.contains(key)) std::ofstream(Path() / FileOf(source, key)) << text;
  }
}

}  // namespace flowtest
