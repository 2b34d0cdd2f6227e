/*
 * Turns the command line into an Options value, starting from the defaults and letting each
 * argument overwrite or add to a field. One pass runs from left to right, and an option that takes
 * a value consumes the following element too. Bad input throws UsageError, so the caller gets
 * either a complete Options or none.
 */
#include "options.h"

#include <charconv>

#include "catalogue.h"

namespace rs::soundgen {

const char* const kUsage =
    "usage: soundgen [--out DIR] [--seed N] [--only NAME]...   make the sounds and manifests\n"
    "       soundgen --check [--out DIR]                        verify the files in DIR\n"
    "       soundgen --list                                     print every sound name\n"
    "DIR defaults to assets/sounds; N defaults to 1.\n";

namespace {

std::uint64_t parseSeed(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects "12x"; from_chars itself refuses a minus sign for an unsigned type and
  // reports overflow.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError("--seed needs a whole number from 0 to 2^64-1, got \"" + text + "\"");
  return value;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  // Parsing starts at index 0, so args must not include the program name.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next element whatever it looks like and moves i past it, so the loop does not read
    // it again as an option.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--out") {
      options.outDir = value();
    } else if (arg == "--seed") {
      options.seed = parseSeed(value());
    } else if (arg == "--only") {
      const std::string& name = value();
      if (findSound(name) == nullptr)
        throw UsageError("--only: no sound named \"" + name + "\" (see soundgen --list)");
      options.only.push_back(name);
    } else if (arg == "--check") {
      // The last command given wins: "--check --list" lists.
      options.command = Command::Check;
    } else if (arg == "--list") {
      options.command = Command::List;
    } else if (arg == "--help" || arg == "-h") {
      options.command = Command::Help;
    } else {
      throw UsageError("unknown argument \"" + arg + "\"");
    }
  }
  return options;
}

}  // namespace rs::soundgen
