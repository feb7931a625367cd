#include "x11_probe.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

namespace quarvelle {

namespace {

// Standard error goes into a pipe while the X library talks to the server: a
// refusal's reason is at most 255 bytes, far below what a pipe holds.
class CaughtStandardError {
public:
    CaughtStandardError()
    {
        if (pipe(ends_) != 0)
            return;
        saved_ = dup(STDERR_FILENO);
        dup2(ends_[1], STDERR_FILENO);
    }

    std::string release()
    {
        if (saved_ < 0)
            return {};
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        close(ends_[1]);
        fcntl(ends_[0], F_SETFL, O_NONBLOCK);
        std::string caught;
        char buffer[512];
        for (ssize_t n; (n = read(ends_[0], buffer, sizeof buffer)) > 0;)
            caught.append(buffer, static_cast<size_t>(n));
        close(ends_[0]);
        // The library ends the reason with a newline and a stray NUL.
        while (!caught.empty() && (caught.back() == '\n' || caught.back() == '\0' || caught.back() == ' '))
            caught.pop_back();
        return caught;
    }

    ~CaughtStandardError() { release(); }

private:
    int ends_[2] = {-1, -1};
    int saved_ = -1;
};

} // namespace

XReply askXServer(const std::string &display)
{
    CaughtStandardError caught;
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    const std::string said = caught.release();
    if (error == 0)
        return {XAnswer::accepted, {}};
    if (error == XCB_CONN_CLOSED_PARSE_ERR || error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return {XAnswer::notADisplayName, {}};
    if (!said.empty())
        return {XAnswer::refused, said};
    return {XAnswer::nothingListening, {}};
}

} // namespace quarvelle
