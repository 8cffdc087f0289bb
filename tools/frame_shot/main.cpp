// frame_shot --list
// frame_shot NAME OUTPUT.png
// frame_shot --all FOLDER        (FOLDER/NAME.png for every scenario)
//
// Runs a screen on the headless platform and writes one of its frames as
// the player would see it.
#include <iostream>
#include <string>
#include <string_view>

#include "tools/frame_shot/frame_shot.h"

namespace {

using vantrell::FrameShotScenario;

int Usage() {
  std::cerr << "usage: frame_shot --list | NAME OUTPUT.png | --all FOLDER\n";
  return 2;
}

// Returns false both when the screen left before its frame, which is reported here, and when
// writing the PNG fails.
bool Shoot(const FrameShotScenario& scenario, const std::string& path) {
  const auto picture = vantrell::TakeFrameShot(scenario);
  if (!picture) {
    std::cerr << "frame_shot: " << scenario.name << " left its screen before frame "
              << scenario.frame << "\n";
    return false;
  }
  return vantrell::WritePng(path, *picture);
}

const FrameShotScenario* Find(std::string_view name) {
  for (const FrameShotScenario& scenario : vantrell::FrameShotScenarios()) {
    if (scenario.name == name) return &scenario;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // An empty view when there is no argument; it is compared only, never passed on in that case.
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && first == "--list") {
    for (const FrameShotScenario& scenario : vantrell::FrameShotScenarios()) {
      std::cout << scenario.name << "\t" << scenario.shows << "\n";
    }
    return 0;
  }
  // Every scenario goes to FOLDER/NAME.png.
  if (argc == 3 && first == "--all") {
    bool allWritten = true;
    for (const FrameShotScenario& scenario : vantrell::FrameShotScenarios()) {
      const std::string path = std::string(argv[2]) + "/" + std::string(scenario.name) + ".png";
      // Shoot comes first so a failure does not stop the remaining scenarios; any failure still
      // makes the exit code 1.
      allWritten = Shoot(scenario, path) && allWritten;
    }
    return allWritten ? 0 : 1;
  }
  // Exit code 2 is for wrong usage or an unknown name; 1 is for a failed shot or write.
  if (argc != 3) return Usage();
  const FrameShotScenario* scenario = Find(first);
  if (scenario == nullptr) {
    std::cerr << "frame_shot: no scenario " << first << " (--list names them)\n";
    return 2;
  }
  return Shoot(*scenario, argv[2]) ? 0 : 1;
}
