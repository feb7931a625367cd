#pragma once

#include "app/startup/display_check.h"

#include <string>

namespace quarvelle {

struct XReply {
    XAnswer answer;
    std::string reason; // the server's words when it refused
};

// Connects to the X server named by `display` and hangs up again, to learn
// why a connection fails. The X library writes a refusal's reason straight to
// standard error; here it is caught and returned instead.
XReply askXServer(const std::string &display);

} // namespace quarvelle
