/*
 * Turns the command line into Options in one pass over the arguments, then tests the combinations
 * that single options cannot judge. The helpers inside parseOptions consume an option's value by
 * moving the loop index on and leave their message in the result, so a branch only has to return
 * it; the first bad argument therefore ends the parse. gameChoices passes the subset meant for the
 * game on as JSON, which main stores in launchOptions and the recording header repeats.
 */
#include "app/options.h"

#include <charconv>

namespace rs::app {
namespace {

// from_chars takes no leading blank or plus, nor a minus for an unsigned type, and the end test
// refuses leftovers: "12" gives 12, while "-1", " 5", "12x" and a number beyond 64 bits fail.
bool toNumber(const std::string& text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "3" or "3,7": one roster index, or two for a Tag Team side.
bool toPicks(const std::string& text, std::vector<uint64_t>& out) {
  out.clear();
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    uint64_t n = 0;
    // Without a further comma, comma - from is still larger than what is left, so substr takes the
    // rest. "3,7" reads 3, then from is 2 and it reads 7; "3," fails on the empty text after the
    // comma.
    if (!toNumber(text.substr(from, comma - from), n)) return false;
    out.push_back(n);
    // The count is tested only at the end, so "1,2,3" is read whole and then refused.
    if (comma == std::string::npos) return out.size() <= 2;
    from = comma + 1;
  }
}

}  // namespace

std::string usage() {
  return "usage: ringside [options]\n"
         "  --headless        run without a window (fixed 1/60 s frames, no sound device)\n"
         "  --scene NAME      start in scene NAME instead of the first of the build list\n"
         "  --frames N        run N frames, then exit\n"
         "  --seed N          seed of the random source (default 1)\n"
         "  --data-dir DIR    where the persistent keys are kept\n"
         "  --assets DIR      an extra asset folder, searched before the game's own\n"
         "  --drive           with --headless: take JSON requests on standard input\n"
         "  --screenshot PATH after the frames, write the next frame to PATH (a .png)\n"
         "  --perf-log PATH   at exit, write frame times, start-up and memory figures (JSON)\n"
         "  --player N[,N2]   the player's hero by roster index (0 = first); Tag Team: two\n"
         "  --opponent K[,K2] the opponent's hero by roster index; Tag Team: two\n"
         "  --opponents N     how many opponents a practice ring spawns\n"
         "  --mode MODE       tagTeam, OneOnOne or RoyalRumble: with --scene TeamGame, the\n"
         "                    picks above fill the game data as the character selection does\n"
         "                    and the match starts, e.g.\n"
         "                      --scene TeamGame --mode OneOnOne --player 0 --opponent 3\n"
         "                      --scene TeamGame --mode tagTeam --player 0,5 --opponent 3,8\n"
         "                      --scene TeamGame --mode RoyalRumble --player 2\n"
         "  --autoplay        a bot plays the player's side through the input layer\n"
         "  --bot-level N     how well the bot plays, 0 (poorly) to 3 (well)\n"
         "  --record FILE     with --headless: write the run's options, inputs and state hashes\n"
         "  --replay FILE     play a recording back headless; fails at the first frame that "
         "differs\n"
         "  --help            this text\n";
}

nlohmann::json gameChoices(const Options& o) {
  nlohmann::json j = nlohmann::json::object();
  // The first pick alone as well, for the practice rings that take one hero.
  if (!o.player.empty()) {
    // --player 0,5 gives player 0 and playerPicks [0,5].
    j["player"] = o.player.front();
    j["playerPicks"] = o.player;
  }
  if (!o.opponent.empty()) {
    j["opponent"] = o.opponent.front();
    j["opponentPicks"] = o.opponent;
  }
  // The key exists only when the option was given, so --opponents 0 is told apart from no
  // --opponents at all.
  if (o.opponents) j["opponents"] = *o.opponents;
  if (o.botLevel) j["botLevel"] = *o.botLevel;
  if (o.autoplay) j["autoplay"] = true;
  if (!o.mode.empty()) j["mode"] = o.mode;
  j["headless"] = o.headless;
  return j;
}

// When error is set, options hold just what was read up to then, so the caller must test error
// first. A repeated option replaces its earlier value, except --assets, which adds a folder each
// time.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      // The name a still refers to the option after this step, so a later message names the option
      // and not its value.
      out = args[++i];
      return true;
    };
    auto number = [&](uint64_t& out) {
      std::string text;
      if (!value(text)) return false;
      if (!toNumber(text, out)) {
        r.error = a + " needs a whole number, not \"" + text + "\"";
        return false;
      }
      return true;
    };
    std::string text;
    uint64_t n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--drive") {
      o.drive = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--frames") {
      if (!number(n)) return r;
      o.frames = n;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
      // The length test comes first: size() - 4 would wrap round for a shorter path and substr
      // would throw.
      if (o.screenshot.size() < 4 || o.screenshot.substr(o.screenshot.size() - 4) != ".png") {
        r.error = "--screenshot needs a path ending in .png, not \"" + o.screenshot + "\"";
        return r;
      }
    } else if (a == "--record") {
      if (!value(o.record)) return r;
    } else if (a == "--replay") {
      if (!value(o.replay)) return r;
      // Replay implies this, so main takes the headless path without the flag.
      o.headless = true;
    } else if (a == "--check-invariants") {
      o.checkInvariants = true;
    } else if (a == "--perf-log") {
      if (!value(o.perfLog)) return r;
    } else if (a == "--seed") {
      if (!number(o.seed)) return r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--assets") {
      if (!value(text)) return r;
      o.assetDirs.push_back(text);
    } else if (a == "--player" || a == "--opponent") {
      if (!value(text)) return r;
      if (!toPicks(text, a == "--player" ? o.player : o.opponent)) {
        r.error = a + " needs a roster index or two separated by a comma (N or N,N2), not \"" +
                  text + "\"";
        return r;
      }
    } else if (a == "--opponents") {
      if (!number(n)) return r;
      o.opponents = n;
    } else if (a == "--bot-level") {
      if (!number(n)) return r;
      if (n > 3) {
        r.error = "--bot-level must be 0 to 3, not " + std::to_string(n);
        return r;
      }
      o.botLevel = n;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--mode") {
      if (!value(o.mode)) return r;
      if (o.mode != "tagTeam" && o.mode != "OneOnOne" && o.mode != "RoyalRumble") {
        r.error = "--mode must be tagTeam, OneOnOne or RoyalRumble, not \"" + o.mode + "\"";
        return r;
      }
    } else {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
  }
  // Tested after the loop so that the order of the options does not matter. A later test
  // overwrites the message of an earlier one: --drive --record f without --headless reports the
  // --record text.
  if (o.drive && !o.headless) r.error = "--drive needs --headless";
  // runHeadless does one of driving, recording, replaying and checking, so together with another
  // of them the check would not run.
  if (o.checkInvariants && (!o.headless || o.drive || !o.record.empty() || !o.replay.empty()))
    r.error = "--check-invariants needs --headless (and no --drive, --record or --replay)";
  if (!o.record.empty() && (!o.headless || o.drive))
    r.error = "--record needs --headless (and no --drive)";
  if (!o.replay.empty() && (!o.record.empty() || o.drive || o.autoplay))
    r.error = "--replay plays a recording alone: no --record, --drive or --autoplay";
  return r;
}

}  // namespace rs::app
