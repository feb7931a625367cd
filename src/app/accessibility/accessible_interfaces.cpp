#include "app/accessibility/accessible_interfaces.h"

#include "app/accessibility/lesson_panel_accessible.h"

#include "app/window/form1.h"
#include "app/window/plot_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPushButton>

namespace quarvelle {

namespace {

// The window as a frame whose children are only the parts worth reading, in
// reading order.
class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(Form1 *form)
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
class SurfaceAccessible final : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(PlotView *view)
        : QAccessibleWidget(view, QAccessible::Graphic)
    {
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

// A handler installed before this one gets what passes; without one, the
// desktop's accessibility bridge does.
QAccessible::UpdateHandler nextHandler = nullptr;

bool readAloud(const QObject *object)
{
    const QWidget *parent =
        object && object->isWidgetType() ? static_cast<const QWidget *>(object)->parentWidget() : nullptr;
    if (qobject_cast<const PlotView *>(parent))
        return false;
    if (const auto *form = qobject_cast<const Form1 *>(parent))
        return form->readableParts().contains(static_cast<const QWidget *>(object));
    return true;
}

// A key's description is how what it did is heard: a screen reader reads out
// a change of the focused object's description as it is. The toolkit's
// bridge (Qt 6.4) sends that change with the object where screen readers
// look for the text, and nothing is said; so it goes out here, as the
// bridge would send it, with the text. Returns whether it was sent here.
bool toldWithItsText(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::DescriptionChanged || !qobject_cast<const QPushButton *>(event->object()))
        return false;
    QAccessibleInterface *accessible = event->accessibleInterface();
    QDBusConnection bridge(QStringLiteral("a11y"));
    if (!accessible || !bridge.isConnected())
        return true;
    QDBusMessage change =
        QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/accessible/")
                                       + QString::number(QAccessible::uniqueId(accessible)),
                                   QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(accessible->text(QAccessible::Description))) << QVariantMap();
    bridge.send(change);
    return true;
}

// The pieces of the formula and the status line change with every key; their
// events would reach screen readers from objects outside the tree, so they
// stop here and the rest goes on to the desktop as before.
void dropEventsOfUnreadWidgets(QAccessibleEvent *event)
{
    if (!readAloud(event->object()) || toldWithItsText(event))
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

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new FormAccessible(static_cast<Form1 *>(object));
    if (className == QLatin1String(PlotView::staticMetaObject.className()))
        return new SurfaceAccessible(static_cast<PlotView *>(object));
    return lessonPanelAccessibleFor(className, object);
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(accessibleFor);
    if (const auto previous = QAccessible::installUpdateHandler(dropEventsOfUnreadWidgets);
        previous != dropEventsOfUnreadWidgets)
        nextHandler = previous;
}

} // namespace quarvelle
