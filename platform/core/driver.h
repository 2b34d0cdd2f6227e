// The automation driver: one JSON request per line in, exactly one JSON reply line out.
// Bad requests get {"ok":false,"error":"..."} and the game goes on. Modules add their own
// ops with Driver::addOp; a handler returns the reply's members, or throws DriverError.
#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace rs {

class World;

struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  using Handler = std::function<nlohmann::json(World& world, const nlohmann::json& request)>;
  // Frames run by "step" and "load"; the driver does not know how a frame is paced.
  using FrameRunner = std::function<void(World& world)>;

  Driver(World& world, FrameRunner runFrame);

  static void addOp(const std::string& name, Handler handler);
  // Handles one line; returns the reply line (without a newline).
  std::string handleLine(const std::string& line);
  // Reads requests until end of input or "quit"; returns the exit status.
  int run(std::istream& in, std::ostream& out);
  bool quitRequested() const { return quit_; }

 private:
  nlohmann::json dispatch(const nlohmann::json& request);
  World& world_;
  FrameRunner runFrame_;
  bool quit_ = false;
};

// Reads a value at a path of ".field" and "[index]" steps ("attacks[0].damage").
nlohmann::json jsonAtPath(const nlohmann::json& root, const std::string& path);
// Returns `root` with the value at `path` replaced.
nlohmann::json jsonWithPath(nlohmann::json root, const std::string& path,
                            const nlohmann::json& value);

}  // namespace rs
