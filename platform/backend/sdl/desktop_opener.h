// Store and web pages open in the desktop's (or the phone's) browser.
#pragma once

#include <string>

namespace rs {

// Opens `address` as it is; the platform hook that calls this has already checked it. A refusal
// is logged with SDL's reason.
void openInBrowser(const std::string& address);

}  // namespace rs
