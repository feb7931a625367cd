#include "display_guard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace quarvelle {

namespace {

QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, std::string>> heldBack;
std::mutex heldBackMutex;

bool nonEmpty(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

void holdBack(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noDisplayMessage);
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::lock_guard lock(heldBackMutex);
    heldBack.emplace_back(type, message.toStdString());
}

} // namespace

bool environmentNamesDisplay()
{
    return nonEmpty("DISPLAY") || nonEmpty("WAYLAND_DISPLAY") || nonEmpty("QT_QPA_PLATFORM");
}

void guardDisplayOpening()
{
    previousHandler = qInstallMessageHandler(holdBack);
}

void displayOpened()
{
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
