#include "platform/backend/web/web_store.h"

#include <emscripten.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/engine_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace rs {
namespace {

void (*storeReady)() = nullptr;

// clang-format off
EM_JS(void, mountBrowserStore, (const char* dir), {
  var path = UTF8ToString(dir);
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (error) {
    console.warn('ringside: no browser storage for ' + path + ': ' + error);
    _rs_web_store_loaded(0);
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.warn('ringside: the stored keys could not be read: ' + error);
    _rs_web_store_loaded(error ? 0 : 1);
  });
});
// clang-format on

// clang-format off
EM_JS(void, saveBrowserStore, (), {
  // One write at a time; a change during a write is written right after it.
  if (Module.storeSaving) {
    Module.storeDirty = true;
    return;
  }
  Module.storeSaving = true;
  var save = function() {
    Module.storeDirty = false;
    FS.syncfs(false, function(error) {
      if (error) console.warn('ringside: the stored keys could not be written: ' + error);
      if (Module.storeDirty) return save();
      Module.storeSaving = false;
      Module.storeWrites = (Module.storeWrites || 0) + 1;
    });
  };
  save();
});
// clang-format on

// Compares the store with what was last written; the keys are few, so once a frame is cheap.
class WebStoreSystem final : public EngineSystem {
 public:
  explicit WebStoreSystem(World& world) : world_(world), written_(world.prefs().all()) {}
  void onRender() override {
    if (world_.prefs().all() == written_) return;
    written_ = world_.prefs().all();
    saveBrowserStore();
  }

 private:
  World& world_;
  std::map<std::string, int> written_;
};

}  // namespace

void loadWebStore(void (*ready)()) {
  storeReady = ready;
  mountBrowserStore(kWebDataDir);
}

void keepWebStore(World& world) {
  world.addSystem(std::make_unique<WebStoreSystem>(world));
}

}  // namespace rs

extern "C" EMSCRIPTEN_KEEPALIVE void rs_web_store_loaded(int ok) {
  // The game goes on with a store that lasts until the page closes.
  if (!ok) rs::log("the browser keeps no stored keys for this page; starting empty");
  if (auto ready = std::exchange(rs::storeReady, nullptr)) ready();
}
