#pragma once

#include <QWidget>

namespace quarvelle {

// Says a short text through the screen reader without moving the focus: an
// unseen widget that screen readers take for a notification, read out each
// time it is shown. It stays shown with the last text said, so that it can
// be read again; before the first announcement it is not there.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    // Shown again even when the text is the same: the same graph drawn
    // twice is said twice. An empty text says nothing.
    void announce(const QString &text);

    // What was said last.
    const QString &text() const { return text_; }

private:
    QString text_;
};

} // namespace quarvelle
