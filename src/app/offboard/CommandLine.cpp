/*
 * Reads the game's command line into a CommandLine value and describes the options for the help
 * text. Parse walks the arguments once, storing values and returning at the first bad one, then
 * checks which options may be combined. Problems are reported through the error field and not by
 * exceptions, so a caller has to look at it before using the other fields.
 */
#include "CommandLine.h"

#include <charconv>

namespace {

// Accepts only a text made up entirely of digits that fits in 64 bits. "12" gives 12, while an
// empty text, "-1", "12x" and a number too large all give nullopt.
std::optional<std::uint64_t> ParseCount(const std::string& text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Takes the next argument and moves i onto it, so the loop does not read the value again as an
    // option. It does not look at the content: in --data-dir --headless, the second word becomes
    // the directory.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      // Parsing goes on after help, so help and error can both be set in the result.
      result.help = true;
    } else if (argument == "--headless") {
      result.headless = true;
    } else if (argument == "--frames") {
      auto text = value();
      // A missing value and an unreadable one both end as nullopt and share one message. Zero
      // frames is accepted here.
      auto count = text ? ParseCount(*text) : std::nullopt;
      if (!count) {
        result.error = "--frames needs a whole number of frames";
        return result;
      }
      result.frames = count;
    } else if (argument == "--backend-offline") {
      result.backendOffline = true;
    } else if (argument == "--language") {
      auto text = value();
      if (!text || text->empty()) {
        result.error = "--language needs a language code such as en or de";
        return result;
      }
      result.language = *text;
    } else if (argument == "--backend") {
      auto text = value();
      // Only the scheme at the start is checked; the rest of the URL is stored as given.
      if (!text || !(text->starts_with("http://") || text->starts_with("https://"))) {
        result.error = "--backend needs a server URL such as http://127.0.0.1:8780";
        return result;
      }
      result.backendUrl = *text;
    } else if (argument == "--data-dir") {
      auto text = value();
      if (!text || text->empty()) {
        result.error = "--data-dir needs a directory";
        return result;
      }
      result.dataDirectory = std::filesystem::path(*text);
    } else if (argument == "--screenshot" || argument == "--record" || argument == "--replay" ||
               argument == "--automate") {
      auto text = value();
      if (!text || text->empty()) {
        result.error = argument + " needs a file";
        return result;
      }
      // Picks the field by reference so that the four file options share one check and one
      // assignment. The last branch has no test of its own: an option added to the condition above
      // also needs a branch here, or its file would land in automateFile.
      auto& target = argument == "--screenshot" ? result.screenshotFile
                     : argument == "--record"   ? result.recordFile
                     : argument == "--replay"   ? result.replayFile
                                                : result.automateFile;
      target = std::filesystem::path(*text);
    } else if (argument == "--at-frame") {
      auto text = value();
      auto frame = text ? ParseCount(*text) : std::nullopt;
      // Frames are counted from 1 here, so 0 is refused although ParseCount accepts it.
      if (!frame || *frame == 0) {
        result.error = "--at-frame needs a frame number from 1";
        return result;
      }
      result.screenshotFrame = frame;
    } else {
      result.error = "unknown option: " + argument;
      return result;
    }
  }
  // These rules wait until all arguments are read, so the order of the options does not matter.
  // The first broken rule sets the error and the others are not tried. A headless run needs
  // something that ends it: a frame count, a replay or a script.
  if (result.headless && !result.frames && !result.replayFile && !result.automateFile) {
    result.error = "--headless needs --frames N";
  } else if (result.screenshotFile.has_value() != result.screenshotFrame.has_value()) {
    result.error = "--screenshot and --at-frame go together";
  } else if (result.screenshotFile && result.headless) {
    result.error = "--screenshot needs the window (headless runs draw nothing)";
  } else if (result.recordFile && result.replayFile) {
    result.error = "--record and --replay cannot be combined";
  } else if (result.automateFile && result.replayFile) {
    result.error = "--automate and --replay cannot be combined (a replay ignores the script's input)";
  }
  return result;
}

// The defaults named in this text are not filled in by Parse, which leaves the fields of absent
// options as they were constructed. The headless, screenshot and replay rules described here
// mirror the checks at the end of Parse and have to change together with them.
std::string CommandLine::Usage() {
  return "Usage: offboard [options]\n"
         "  --headless           run without a window or audio device (needs --frames, --replay\n"
         "                       or --automate)\n"
         "  --frames N           run N frames, then exit\n"
         "  --data-dir DIR       where the game keeps its files (default: $OFFBOARD_DATA_DIR,\n"
         "                       else $XDG_DATA_HOME/offboard, else ~/.local/share/offboard)\n"
         "  --backend-offline    every backend call fails (to try the connection-error screens)\n"
         "  --language CODE      play this run in another language (en, de), keeping the stored choice\n"
         "  --backend URL        play against the server at URL (default: $OFFBOARD_BACKEND_URL,\n"
         "                       else the embedded backend on the data directory)\n"
         "  --screenshot FILE    write a PNG of what the window shows at frame --at-frame\n"
         "  --at-frame N         the frame (from 1) of the screenshot\n"
         "  --record FILE        write every input event with its frame number as JSON lines\n"
         "  --replay FILE        feed a recording back instead of live input (headless:\n"
         "                       runs to the recording's last frame unless --frames is given)\n"
         "  --automate SCRIPT    run the script's steps against the game, then exit: 0 when every\n"
         "                       step held, 1 at the first that did not, 2 for a script that\n"
         "                       cannot be read (headless: runs until the script ends)\n"
         "  --help               show this help\n";
}
