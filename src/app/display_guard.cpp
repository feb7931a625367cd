/*
 * Explains a display that cannot be opened, first by checking the environment and then by
 * collecting Qt's messages while it tries. guardDisplayOpening starts the collecting, and
 * displayOpened has to follow once the display is open, or later messages would stay unseen in the
 * list.
 */
#include "display_guard.h"

#if QUARVELLE_ASKS_X_SERVER
#include "x11_probe.h"
#endif

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace quarvelle {

namespace {

QtMessageHandler previousHandler = nullptr;
DisplayEnvironment openedWith;
std::vector<std::pair<QtMsgType, std::string>> heldBack;
std::mutex heldBackMutex;

// Messages can come from several threads, hence the lock. A fatal one does not return: its text is
// already in the list, the line is made from all of them, and _Exit ends the process without
// running destructors.
void holdBack(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    std::lock_guard lock(heldBackMutex);
    heldBack.emplace_back(type, message.toStdString());
    if (type != QtFatalMsg)
        return;
    std::vector<std::string> said;
    for (const auto &[kind, text] : heldBack)
        said.push_back(text);
    std::fprintf(stderr, "%s\n", startFailure(said, openedWith).c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::string displayProblemBeforeStart(const DisplayEnvironment &env)
{
    std::string problem = missingDisplay(env);
#if QUARVELLE_ASKS_X_SERVER
    if (problem.empty() && firstPlatform(env) == "xcb") {
        const XReply reply = askXServer(env.display);
        problem = xProblem(reply.answer, env.display, reply.reason);
    }
#endif
    return problem;
}

void guardDisplayOpening(const DisplayEnvironment &env)
{
    openedWith = env;
    previousHandler = qInstallMessageHandler(holdBack);
}

void displayOpened()
{
    // The handler goes back first, so that nothing new is held back during the replay.
    qInstallMessageHandler(previousHandler);
    std::vector<std::pair<QtMsgType, std::string>> messages;
    {
        std::lock_guard lock(heldBackMutex);
        messages.swap(heldBack);
    }
    // The display opened after all: what the toolkit said is worth showing.
    for (const auto &[type, text] : messages)
        qt_message_output(type, QMessageLogContext(), QString::fromStdString(text));
}

} // namespace quarvelle
