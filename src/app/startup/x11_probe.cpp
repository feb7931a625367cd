/*
 * Makes one trial connection and sorts the outcome by xcb's error code and by whatever text
 * reached standard error.
 */
#include "app/startup/x11_probe.h"

#include "app/startup/held_back_standard_error.h"

#include <xcb/xcb.h>

namespace quarvelle {

XReply askXServer(const std::string &display)
{
    // Must start before xcb_connect, during which the reason is written.
    HeldBackStandardError held;
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    // Read before xcb_disconnect, which frees the connection, failed or not.
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    std::string said = held.release();
    // The library ends the reason with a newline and a stray NUL.
    while (!said.empty() && (said.back() == '\n' || said.back() == '\0' || said.back() == ' '))
        said.pop_back();
    if (error == 0)
        return {XAnswer::accepted, {}};
    if (error == XCB_CONN_CLOSED_PARSE_ERR || error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return {XAnswer::notADisplayName, {}};
    // Text is what tells a refusal from a server that is not there.
    if (!said.empty())
        return {XAnswer::refused, said};
    return {XAnswer::nothingListening, {}};
}

} // namespace quarvelle
