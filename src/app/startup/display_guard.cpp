#include "app/startup/display_guard.h"

#if QUARVELLE_ASKS_X_SERVER
#include "app/startup/held_back_standard_error.h"
#include "app/startup/x11_probe.h"
#endif

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quarvelle {

namespace {

QtMessageHandler previousHandler = nullptr;
DisplayEnvironment openedWith;
std::vector<std::pair<QtMsgType, std::string>> heldBack;
std::mutex heldBackMutex;
#if QUARVELLE_ASKS_X_SERVER
std::unique_ptr<HeldBackStandardError> heldBackStandardError;
#endif

// Standard error as it was, and what was written to it meanwhile.
std::string releaseStandardError()
{
#if QUARVELLE_ASKS_X_SERVER
    if (heldBackStandardError) {
        std::string written = heldBackStandardError->release();
        heldBackStandardError.reset();
        return written;
    }
#endif
    return {};
}

// The one line to say when the toolkit could not start: the X server's own
// answer where X11 was tried and it turns the program away, else what the
// toolkit said. Asked only now, so that a display that works costs nothing.
std::string whyTheToolkitFailed(const std::vector<std::string> &said)
{
#if QUARVELLE_ASKS_X_SERVER
    if (firstPlatform(openedWith) == "xcb") {
        const XReply reply = askXServer(openedWith.display);
        if (std::string problem = xProblem(reply.answer, openedWith.display, reply.reason); !problem.empty())
            return problem;
    }
#endif
    return startFailure(said, openedWith);
}

void holdBack(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    std::lock_guard lock(heldBackMutex);
    heldBack.emplace_back(type, message.toStdString());
    if (type != QtFatalMsg)
        return;
    // What the libraries wrote themselves while failing (the refusal's reason
    // among it) is left unsaid: the one line says it.
    releaseStandardError();
    std::vector<std::string> said;
    for (const auto &[kind, text] : heldBack)
        said.push_back(text);
    std::fprintf(stderr, "%s\n", whyTheToolkitFailed(said).c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::string displayProblemBeforeStart(const DisplayEnvironment &env) { return missingDisplay(env); }

void guardDisplayOpening(const DisplayEnvironment &env)
{
    openedWith = env;
#if QUARVELLE_ASKS_X_SERVER
    heldBackStandardError = std::make_unique<HeldBackStandardError>();
#endif
    previousHandler = qInstallMessageHandler(holdBack);
}

void displayOpened()
{
    qInstallMessageHandler(previousHandler);
    std::string written;
    std::vector<std::pair<QtMsgType, std::string>> messages;
    {
        std::lock_guard lock(heldBackMutex);
        written = releaseStandardError();
        messages.swap(heldBack);
    }
    // The display opened after all: what was said meanwhile is worth showing.
    if (!written.empty()) {
        std::fwrite(written.data(), 1, written.size(), stderr);
        std::fflush(stderr);
    }
    for (const auto &[type, text] : messages)
        qt_message_output(type, QMessageLogContext(), QString::fromStdString(text));
}

} // namespace quarvelle
