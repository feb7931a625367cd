#include "screen_reader_faces.h"

#include "announcer.h"
#include "form1.h"
#include "plot_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quarvelle {

namespace {

// The window as a frame whose children are only the parts worth reading, in
// reading order.
class FormFace final : public QAccessibleWidget {
public:
    explicit FormFace(Form1 *form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    int childCount() const override { return static_cast<int>(parts().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = parts();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(parts().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget *> parts() const { return static_cast<const Form1 *>(object())->readableParts(); }
};

// The drawing surface as one picture: its description lists the graphs; the
// axis names drawn on it are part of the picture, not things to read.
class SurfaceFace final : public QAccessibleWidget {
public:
    explicit SurfaceFace(PlotView *view)
        : QAccessibleWidget(view, QAccessible::Graphic)
    {
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

// What was last announced, as a notification: a screen reader reads a
// notification when it is shown, wherever the focus is. A label's change of
// name, by contrast, is read only when the label has the focus, which no
// label ever gets.
class AnnouncementFace final : public QAccessibleWidget {
public:
    explicit AnnouncementFace(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer *>(object())->text();
        return QAccessibleWidget::text(t);
    }
};

// A handler installed before this one gets what passes; without one, the
// desktop's accessibility bridge does.
QAccessible::UpdateHandler nextHandler = nullptr;

bool readAloud(const QObject *object)
{
    const QWidget *parent = object && object->isWidgetType() ? static_cast<const QWidget *>(object)->parentWidget()
                                                             : nullptr;
    if (qobject_cast<const PlotView *>(parent))
        return false;
    if (const auto *form = qobject_cast<const Form1 *>(parent))
        return form->readableParts().contains(static_cast<const QWidget *>(object));
    return true;
}

// The pieces of the formula and the status line change with every key; their
// events would reach screen readers from objects outside the tree, so they
// stop here and the rest goes on to the desktop as before.
void dropEventsOfUnreadWidgets(QAccessibleEvent *event)
{
    if (!readAloud(event->object()))
        return;
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // With no handler installed, the toolkit hands the event to the bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(dropEventsOfUnreadWidgets);
}

QAccessibleInterface *faceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new FormFace(static_cast<Form1 *>(object));
    if (className == QLatin1String(PlotView::staticMetaObject.className()))
        return new SurfaceFace(static_cast<PlotView *>(object));
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new AnnouncementFace(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

void installScreenReaderFaces()
{
    QAccessible::installFactory(faceFor);
    if (const auto previous = QAccessible::installUpdateHandler(dropEventsOfUnreadWidgets);
        previous != dropEventsOfUnreadWidgets)
        nextHandler = previous;
}

} // namespace quarvelle
