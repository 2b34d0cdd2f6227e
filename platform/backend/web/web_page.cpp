/*
 * Ties the game to the page around it: links, tab visibility, the first gesture that lets sound
 * start, the address's query and the first-frame signal. The EM_JS bodies are JavaScript that C++
 * calls; the gesture listener goes the other way, through the exported function at the end. Hiding
 * the tab stops both the frame loop and the sound, and showing it starts both again.
 */
#include "platform/backend/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "platform/core/world.h"

namespace rs {
namespace {

// clang-format off
EM_JS(void, openInNewTab, (const char* address), {
  window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
});
// clang-format on

// OpenAL's audio contexts start suspended until the page is touched; resume them on the first
// gesture, and suspend and resume them with the tab's visibility.
// clang-format off
EM_JS(void, setAudioRunning, (int running), {
  if (typeof AL === 'undefined' || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id] && AL.contexts[id].audioCtx;
    // An entry without a Web Audio context behind it is passed over.
    if (!context) continue;
    if (running)
      context.resume();
    else
      context.suspend();
  }
});
// clang-format on

// clang-format off
EM_JS(void, startAudioOnFirstGesture, (), {
  var start = function() {
    // Called right inside the event handler, because browsers let sound start only in answer to a
    // gesture.
    _rs_web_audio_gesture();
    // Whichever event comes first removes all three listeners. The capture flag must match the one
    // they were added with, or the removal does nothing.
    ['pointerdown', 'keydown', 'touchend'].forEach(function(type) {
      window.removeEventListener(type, start, true);
    });
  };
  ['pointerdown', 'keydown', 'touchend'].forEach(function(type) {
    window.addEventListener(type, start, true);
  });
});
// clang-format on

// clang-format off
EM_JS(char*, readPageQuery, (), {
  return stringToNewUTF8(window.location.search);
});
// clang-format on

// clang-format off
EM_JS(void, tellFirstFrame, (), {
  Module.firstFrameMs = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) {
    // The first frame after the pause sees the whole gap as its time step, which runOneFrame cuts
    // to its longest frame.
    emscripten_pause_main_loop();
    setAudioRunning(0);
  } else {
    emscripten_resume_main_loop();
    setAudioRunning(1);
  }
  return EM_FALSE;
}

// Gives -1 for a character that is not a hex digit, which the decoder uses to spot a broken
// escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Works byte by byte, so a UTF-8 character spread over several escapes comes out whole. A broken
// escape such as "%4" or "%zz" stays as written.
std::string decodeQueryText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      // "%41" becomes 4 * 16 + 1 = 65, the letter A; the two digits are then skipped.
      out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

void connectWebPage(World& world) {
  world.platform().setOpener([](const std::string& address) { openInNewTab(address.c_str()); });
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  startAudioOnFirstGesture();
}

// Keeps the page's order and any repeated names: "?a=1&&b" gives a with "1", then b with an empty
// value.
std::vector<std::pair<std::string, std::string>> pageQuery() {
  char* raw = readPageQuery();
  std::string query = raw ? raw : "";
  // The JavaScript side allocated this text on the C heap, so it is freed here once copied.
  std::free(raw);
  if (!query.empty() && query.front() == '?') query.erase(0, 1);
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string item = query.substr(start, end - start);
    if (!item.empty()) {
      // The split comes before decoding, so an escaped "&" or "=" stays part of its text. Only the
      // first "=" divides: "a=b=c" gives a with "b=c".
      size_t equals = item.find('=');
      std::string name = decodeQueryText(item.substr(0, equals));
      std::string value =
          equals == std::string::npos ? "" : decodeQueryText(item.substr(equals + 1));
      pairs.emplace_back(std::move(name), std::move(value));
    }
    // After the last item this passes the end of the text, which stops the loop.
    start = end + 1;
  }
  return pairs;
}

void markFirstFrameDrawn() {
  tellFirstFrame();
}

}  // namespace rs

// Exported under its plain C name so that the listener can call it with a leading underscore.
extern "C" EMSCRIPTEN_KEEPALIVE void rs_web_audio_gesture() {
  rs::setAudioRunning(1);
}
