// svg-preview: contact sheets and checks for the sprite SVGs.
//
//   svg-preview scene SCENE.txt OUT.png [--root DIR] [--font FILE]
//   svg-preview check DIR...
//
// `scene` draws the commands of a scene file (see Scene.h); paths in it are
// relative to --root (default: the scene file's folder). `check` walks the
// folders for *.svg and reports every file that the game could not draw as
// authored; it exits with 1 when any file fails.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Scene.h"
#include "SceneRenderer.h"
#include "SpriteCheck.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int Usage() {
  std::cerr << "usage: svg-preview scene SCENE.txt OUT.png [--root DIR] [--font FILE]\n"
               "       svg-preview check DIR...\n";
  return 2;
}

int RunScene(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  const std::filesystem::path sceneFile = args[0];
  const std::filesystem::path output = args[1];
  std::filesystem::path root = sceneFile.parent_path();
  std::filesystem::path font = kDefaultFont;
  for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == "--root") {
      root = args[i + 1];
    } else if (args[i] == "--font") {
      font = args[i + 1];
    } else {
      return Usage();
    }
  }
  std::ifstream stream(sceneFile);
  if (!stream) {
    std::cerr << "cannot read " << sceneFile << "\n";
    return 1;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  try {
    const svgpreview::Scene scene = svgpreview::ParseScene(text.str(), root);
    const std::string failure = svgpreview::SceneRenderer(font).RenderToPng(scene, output);
    if (!failure.empty()) {
      std::cerr << sceneFile.string() << ": " << failure << "\n";
      return 1;
    }
  } catch (const svgpreview::SceneParseError& error) {
    std::cerr << sceneFile.string() << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}

int RunCheck(const std::vector<std::string>& folders) {
  if (folders.empty()) return Usage();
  std::vector<std::filesystem::path> files;
  for (const auto& folder : folders) {
    if (!std::filesystem::is_directory(folder)) {
      std::cerr << folder << " is not a folder\n";
      return 1;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  int failed = 0;
  for (const auto& file : files) {
    const auto problems = svgpreview::CheckSpriteFile(file);
    for (const auto& problem : problems) std::cout << file.string() << ": " << problem << "\n";
    failed += problems.empty() ? 0 : 1;
  }
  std::cout << files.size() << " sprites checked, " << failed << " with problems\n";
  return failed == 0 && !files.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::cerr << "cannot start SDL: " << SDL_GetError() << "\n";
    return 1;
  }
  int result = 2;
  if (command == "scene") {
    result = RunScene(args);
  } else if (command == "check") {
    result = RunCheck(args);
  } else {
    result = Usage();
  }
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return result;
}
