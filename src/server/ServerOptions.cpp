/*
 * Turns the command line into a ServerOptions value. Parse walks the arguments once and stops at
 * the first mistake, leaving its message in error, so the caller must look at error before using
 * the other fields. It only records what was asked; LevelsDirectory works out a default from the
 * content folder later, when no folder was named.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace {

// Both limits count as valid. The whole text must be the number: "80x" stops early, "+80" and "
// 80" do not parse, and a number too large for int reports an error, so each of them gives
// nothing.
std::optional<int> WholeNumber(const std::string& text, int low, int high) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < low || number > high)
    return std::nullopt;
  return number;
}

}  // namespace

ServerOptions ServerOptions::Parse(const std::vector<std::string>& arguments, std::filesystem::path defaultContent) {
  ServerOptions options;
  options.contentDirectory = std::move(defaultContent);
  // An option given twice keeps its last value. The flags without a value are handled first, since
  // the rest of the loop takes the next argument as well.
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      options.help = true;
      continue;
    }
    if (argument == "--no-request-log") {
      options.requestLog = false;
      continue;
    }
    const bool takesValue = argument == "--listen" || argument == "--db" || argument == "--data-dir" ||
                            argument == "--content" || argument == "--threads" || argument == "--secret-file" ||
                            argument == "--levels";
    if (!takesValue) {
      options.error = "unknown option: " + argument;
      return options;
    }
    if (i + 1 >= arguments.size()) {
      options.error = argument + " needs a value";
      return options;
    }
    const std::string& value = arguments[++i];
    if (argument == "--listen") {
      // Splits at the last colon, so "[::1]:8780" gives the host "[::1]" and port 8780. A text
      // without a colon is caught first, because npos + 1 is 0 and "8780" alone would pass as a
      // port. ":8780" is refused for its empty host.
      const auto colon = value.rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : WholeNumber(value.substr(colon + 1), 0, 65535);
      if (!port || colon == 0) {
        options.error = "--listen wants HOST:PORT, not \"" + value + "\"";
        return options;
      }
      options.host = value.substr(0, colon);
      options.port = *port;
    } else if (argument == "--db") {
      options.database = value;
    } else if (argument == "--data-dir") {
      options.dataDirectory = value;
    } else if (argument == "--content") {
      options.contentDirectory = value;
    } else if (argument == "--threads") {
      const auto threads = WholeNumber(value, 1, 1024);
      if (!threads) {
        options.error = "--threads wants a whole number from 1 to 1024, not \"" + value + "\"";
        return options;
      }
      options.threads = *threads;
    } else if (argument == "--secret-file") {
      options.secretFile = value;
    } else if (argument == "--levels") {
      options.levelsDirectory = value;
    }
  }
  return options;
}

// Works on the path's text without touching the disk: "content/Backend" gives
// "content/Assets/Data". A trailing slash leaves an empty last part, which is removed first;
// otherwise the result would be "content/Backend/Assets/Data".
std::filesystem::path ServerOptions::LevelsDirectory() const {
  if (levelsDirectory) return *levelsDirectory;
  auto content = contentDirectory.lexically_normal();
  if (!content.has_filename()) content = content.parent_path();  // "content/Backend/"
  return content.parent_path() / "Assets" / "Data";
}

// The defaults and limits are written out by hand here, so a change to an option or its default
// has to be made in this text too.
std::string ServerOptions::Usage() {
  return "Usage: offboard-server [--listen HOST:PORT] [--db FILE | --db postgresql://...] [--data-dir DIR]\n"
         "                      [--content DIR] [--levels DIR] [--threads N] [--secret-file FILE] [--no-request-log] "
         "[--help]\n"
         "  --listen HOST:PORT   where to take requests (default 127.0.0.1:8780; port 0 picks a free one)\n"
         "  --db FILE            the SQLite file (default DIR/server.sqlite)\n"
         "  --db postgresql://USER@HOST:PORT/NAME   a PostgreSQL database, shared by several servers\n"
         "  --data-dir DIR       the server's folder (as for the game: $OFFBOARD_DATA_DIR, $XDG_DATA_HOME/offboard,\n"
         "                       ~/.local/share/offboard)\n"
         "  --content DIR        the catalogue, title data, stores and economy (default: the game's content/Backend)\n"
         "  --levels DIR         the level files whose submitted runs are replayed (default: DIR/../Assets/Data of\n"
         "                       --content)\n"
         "  --threads N          request threads, one per open client connection (default 32)\n"
         "  --secret-file FILE   the receipt and operator keys (default DIR/server-secrets.json; made with\n"
         "                       mode 0600 when missing; $OFFBOARD_RECEIPT_KEY overrides its receipt key)\n"
         "  --no-request-log     no JSON line per request on standard error\n"
         "Exit codes: 0 after SIGTERM or SIGINT (the requests in flight answered), 1 when the database cannot be\n"
         "opened or reached or the address cannot be taken, 2 for a usage error.\n";
}
