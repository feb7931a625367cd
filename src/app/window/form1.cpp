#include "app/window/form1.h"

#include "app/accessibility/accessible_interfaces.h"
#include "app/window/fonts.h"
#include "app/window/icon.h"
#include "app/window/lesson_panel_view.h"
#include "app/window/plot_view.h"
#include "app/window/screen_fit.h"
#include "entry/formula_text.h"
#include "entry/key_order.h"
#include "entry/key_table.h"
#include "entry/keyboard.h"
#include "lesson/description.h"
#include "lesson/focus_mark.h"
#include "lesson/layout.h"
#include "lesson/panel_key.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTouchEvent>
#include <QWindow>

#include <cstdio>

namespace quarvelle {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect rectOf(Box box) { return {box.left, box.top, box.width, box.height}; }

QLabel *makeLabel(QWidget *parent, std::string_view name, std::string_view caption)
{
    auto *label = new QLabel(qs(caption), parent);
    label->setObjectName(qs(name));
    return label;
}

// Black text whatever the desktop's colour scheme: the label lies on the
// window's fixed green or yellow, not on a themed background. Labels alike
// share one palette: made for each, it would be copied and resolved label by
// label at every start.
QPalette blackInk(QPalette palette)
{
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

QPalette blackOn(QColor background, QPalette palette)
{
    palette = blackInk(palette);
    palette.setColor(QPalette::Window, background);
    return palette;
}

void paintOpaque(QLabel *label, const QPalette &palette)
{
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

QColor qColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

} // namespace

// Before any window exists, so that no accessible interface is made without them.
Q_COREAPP_STARTUP_FUNCTION(installAccessibleInterfaces)

Form1::Form1(WindowOptions options, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | (options.fullScreen ? Qt::WindowFlags() : Qt::MSWindowsFixedSizeDialogHint))
    , options_(options)
    , placement_{options.fullScreen ? 1.0 : options.scale}
    , picture_(new PlotView(plotSide, this))
    , lesson_(picture_->surface())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(quarvelle::windowTitle));
    const Box client = placement_.client();
    if (options_.fullScreen)
        resize(client.width, client.height);
    else
        setFixedSize(client.width, client.height);
    // The green is painted, not set in the palette: a palette of the window's
    // own would be copied into each key, and the style caches a key's drawing
    // per palette, so every key would keep its own picture of every state.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    clock_.start();

    buildPlot();
    buildKeypad();
    buildFormulaDisplay();
    buildStatusLine();
    if (options_.fullScreen) {
        buildQuitKey();
        buildLessonPanel();
    }
    stackAndOrderFocus();
    place(placement_);

    // What the window's Load did: grid, entry state and status line, all
    // before the window is first shown.
    lesson_.load();
    mirrorEntry();

    // The mark follows the focus, and shows only once the keyboard is used.
    focusFollowed_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *before, QWidget *now) {
        repaintMark(before);
        repaintMark(now);
    });
    qApp->installEventFilter(this);
}

// The parts give up the focus as they are destroyed, after this window has
// stopped being a Form1: nothing of the mark may follow them then.
Form1::~Form1()
{
    disconnect(focusFollowed_);
    qApp->removeEventFilter(this);
}

void Form1::buildQuitKey()
{
    quitKey_ = new QPushButton(qs(quitCaption), this);
    quitKey_->setObjectName(QStringLiteral("QuitKey"));
    quitKey_->setAccessibleName(qs(quitAccessibleName));
    quitKey_->setAutoDefault(false);
    // At once, as the close box: the last window closed ends the program.
    connect(quitKey_, &QPushButton::clicked, this, &QWidget::close);
}

// The panel's parts are made once and only shown or hidden: hiding moves
// and resizes nothing.
void Form1::buildLessonPanel()
{
    panelKey_ = new QPushButton(this);
    panelKey_->setObjectName(QStringLiteral("LessonPanelKey"));
    panelKey_->setAutoDefault(false);
    connect(panelKey_, &QPushButton::clicked, this, [this] { showLessonPanel(!panelShown_); });
    legendView_ = new LegendView(lesson_, this);
    legendView_->setObjectName(QStringLiteral("Legend"));
    legendView_->setAccessibleName(qs(legendAccessibleName));
    tableView_ = new TableView(lesson_, this);
    tableView_->setObjectName(QStringLiteral("TableOfValues"));
    tableView_->setAccessibleName(qs(tableAccessibleName));
    showLessonPanel(panelShownAtStart);
}

void Form1::showLessonPanel(bool shown)
{
    panelShown_ = shown;
    panelKey_->setText(qs(panelKeyCaption(shown)));
    panelKey_->setAccessibleName(qs(panelKeyName(shown)));
    legendView_->setVisible(shown);
    tableView_->setVisible(shown);
    picture_->showNumbers(shown ? &lesson_.legend() : nullptr);
}

// In the axis names' type, placed as they are.
void Form1::placeAxisNumbers()
{
    std::vector<PlotView::PlacedText> placed;
    const QRect plot = rectOf(placement_.place(plotBox));
    for (const AxisNumber &n : axisNumbers())
        placed.push_back(
            {rectOf(placement_.place(surfaceBoxInWindow(n.box))).translated(-plot.topLeft()), QStaticText(qs(n.text))});
    picture_->placeAxisNumbers(std::move(placed), fixedGothicFont(placement_.fontPixels(axisNumberPointSize)));
}

void Form1::mirrorLessonPanel(std::size_t before)
{
    if (!panelKey_ || !panelShown_ || lesson_.legend().size() == before)
        return;
    picture_->legendChanged();
    legendView_->legendChanged(before);
    tableView_->legendChanged(before);
}

void Form1::buildPlot()
{
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setFocusPolicy(Qt::TabFocus);
    picture_->setAccessibleName(qs(plotAccessibleName));
    for (std::size_t i = 0; i < axisLabels.size(); ++i) {
        QLabel *label = makeLabel(picture_, axisLabels[i].name, axisLabels[i].caption);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        axisLabels_[i] = label;
    }
    const QPalette ink = blackInk(axisLabels_[0]->palette());
    for (QLabel *label : axisLabels_)
        label->setPalette(ink);
}

void Form1::buildKeypad()
{
    auto *group = new QButtonGroup(this);
    for (const KeySpec &k : keypad) {
        const int id = static_cast<int>(k.key);
        auto *button = new QPushButton(qs(k.caption), this);
        button->setObjectName(QStringLiteral("Command%1").arg(id));
        button->setAccessibleName(qs(k.accessibleName));
        button->setAutoDefault(false);
        group->addButton(button, id);
        keys_[id - 1] = button;
    }
    connect(group, &QButtonGroup::idClicked, this, &Form1::onKey);
}

void Form1::buildFormulaDisplay()
{
    QLabel *panel = makeLabel(this, panelName, "");
    formulaPanel_ = panel;
    const QPalette orange = blackOn(qColor(panelBackground), panel->palette());
    paintOpaque(panel, orange);

    for (const DisplayLabel &place : displayLabels) {
        QLabel *label = makeLabel(this, place.name, "");
        label->setAlignment((place.align == Align::Left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
        paintOpaque(label, orange);
        cellLabels_[static_cast<int>(place.cell)] = label;
    }
}

void Form1::present()
{
    if (options_.fullScreen) {
        winId();
        connect(windowHandle(), &QWindow::screenChanged, this, &Form1::followScreen, Qt::UniqueConnection);
        followScreen(screen());
        showFullScreen();
    } else {
        openingFit_ = fitOnItsScreen(*this, options_.scale);
        openedOn_ = screen();
        rescale(openingFit_.scale);
        framedFitPending_ = true;
        show();
    }
    applyFonts();
    setWindowIcon(applicationIcon());
}

// Without a window manager nothing else would size a full-screen window, nor
// follow its screen when that changes size.
void Form1::followScreen(QScreen *screen)
{
    disconnect(screenResized_);
    if (!screen)
        return;
    screenResized_ = connect(screen, &QScreen::geometryChanged, this, [this](const QRect &area) { setGeometry(area); });
    setGeometry(screen->geometry());
}

void Form1::rescale(double scale)
{
    if (scale == placement_.scale)
        return;
    const Placement next{scale};
    const Box client = next.client();
    setFixedSize(client.width, client.height);
    place(next);
}

// Only here, as the window opens, is it lowered: moved to a smaller screen
// later, it keeps the size the class has seen.
void Form1::fitFramedWindow()
{
    if (screen() == openedOn_) {
        if (const WindowFit framed = fitOnItsScreen(*this, options_.scale); framed.scale < placement_.scale) {
            rescale(framed.scale);
            openingFit_ = framed;
        }
        keepOnItsScreen(*this);
    }
    if (!openingFit_.notice.empty())
        std::fprintf(stderr, "%s\n", openingFit_.notice.c_str());
}

void Form1::resizeEvent(QResizeEvent *)
{
    if (!options_.fullScreen) {
        place(placement_);
        return;
    }
    const FullScreenLesson full = fullScreenWithPanel(width(), height());
    quitBox_ = full.panel.quitKey;
    panelLayout_ = full.panel;
    place(full.window);
}

void Form1::place(const Placement &placement)
{
    const bool rescaled = placement.scale != placement_.scale;
    placement_ = placement;
    auto at = [&](Box box) { return rectOf(placement.place(box)); };

    const QRect plot = at(plotBox);
    picture_->setGeometry(plot);
    for (std::size_t i = 0; i < axisLabels.size(); ++i)
        axisLabels_[i]->setGeometry(at(axisBoxInWindow(axisLabels[i])).translated(-plot.topLeft()));
    for (const KeySpec &k : keypad)
        keys_[static_cast<int>(k.key) - 1]->setGeometry(at(keyBox(k)));
    if (quitKey_)
        quitKey_->setGeometry(at(quitBox_));
    if (panelKey_) {
        panelKey_->setGeometry(at(panelLayout_.key));
        legendView_->place(placement, panelLayout_);
        tableView_->place(placement, panelLayout_);
        if (fontsApplied_ && !rescaled)
            placeAxisNumbers();
    }
    formulaPanel_->setGeometry(at(panelBox));
    for (const DisplayLabel &label : displayLabels)
        cellLabels_[static_cast<int>(label.cell)]->setGeometry(at(label.box));
    statusLabel_->setGeometry(rectOf(statusLineBox(placement, height())));

    if (fontsApplied_ && rescaled)
        applyFonts();
}

void Form1::applyFonts()
{
    const auto pixels = [this](double points) { return placement_.fontPixels(points); };
    const QFont axisFont = fixedGothicFont(pixels(axisPointSize));
    for (QLabel *label : axisLabels_)
        label->setFont(axisFont);
    for (const KeySpec &k : keypad)
        keys_[static_cast<int>(k.key) - 1]->setFont(proportionalGothicFont(pixels(k.pointSize)));
    if (quitKey_)
        quitKey_->setFont(proportionalGothicFont(pixels(quitPointSize)));
    if (panelKey_) {
        panelKey_->setFont(proportionalGothicFont(pixels(panelKeyPointSize)));
        placeAxisNumbers();
    }
    formulaPanel_->setFont(proportionalGothicFont(pixels(panelPointSize)));
    for (const DisplayLabel &place : displayLabels)
        cellLabels_[static_cast<int>(place.cell)]->setFont(proportionalGothicFont(pixels(place.pointSize), place.bold));
    fontsApplied_ = true;
}

void Form1::buildStatusLine()
{
    statusLabel_ = makeLabel(this, statusName, statusName);
    statusLabel_->setPalette(blackInk(statusLabel_->palette()));
}

void Form1::stackAndOrderFocus()
{
    for (auto it = labelStackTopFirst.rbegin(); it != labelStackTopFirst.rend(); ++it)
        findChild<QLabel *>(qs(*it), Qt::FindDirectChildrenOnly)->raise();

    QWidget *previous = picture_;
    for (Key k : keyFocusOrder) {
        setTabOrder(previous, button(k));
        previous = button(k);
    }
    if (!quitKey_)
        return;
    // Past 「グラフ」, the keys beside the window in the core's order.
    previous = button(besideKeysFollow);
    for (BesideKey k : fullScreenTabOrder) {
        QWidget *next = k == BesideKey::LessonPanel ? static_cast<QWidget *>(panelKey_) : quitKey_;
        setTabOrder(previous, next);
        previous = next;
    }
}

QList<QWidget *> Form1::readableParts() const
{
    QList<QWidget *> parts{picture_, formulaPanel_};
    for (Key k : keyReadingOrder)
        parts << button(k);
    if (panelKey_) {
        if (panelShown_)
            parts << legendView_ << tableView_;
        parts << panelKey_;
    }
    if (quitKey_)
        parts << quitKey_;
    return parts;
}

QPushButton *Form1::button(Key key) const { return keys_[static_cast<int>(key) - 1]; }

std::optional<Key> Form1::keyAt(QPointF position) const
{
    const QWidget *under = childAt(position.toPoint());
    for (Key k : keyFocusOrder)
        if (button(k) == under)
            return k;
    return std::nullopt;
}

// The keyboard on a key of the window, the keypad's or 「終了」, as the core
// decides: taken before the button's own handling of Space (and before the
// default-button mode for Enter, which would also draw the last key pressed
// as the window's default, a look the window loses when it is hidden).
bool Form1::keyboardOnKey(QPushButton *key, const QKeyEvent *event)
{
    const KeyboardKey which = event->key() == Qt::Key_Space ? KeyboardKey::Space
        : event->key() == Qt::Key_Return                    ? KeyboardKey::Enter
        : event->key() == Qt::Key_Enter                     ? KeyboardKey::KeypadEnter
                                                            : KeyboardKey::Other;
    // X11 tells a held key's repeat as its coming up and going down again at
    // the same time, and the toolkit marks the pair a repeat only if the down
    // has arrived as it reads the up; on a busy machine it often has not, and
    // the toolkit may hand on no time of the server's. A key going down
    // within moments of its coming up is a repeat, however marked: a finger
    // lifting a key and pressing it again takes many times longer.
    constexpr qint64 sameMomentMs = 30;
    const qint64 now = clock_.elapsed();
    const bool downAgain = event->type() == QEvent::KeyPress && lastUp_.time >= 0 && lastUp_.on == key
        && event->key() == lastUp_.key && now - lastUp_.time <= sameMomentMs;
    if (event->type() == QEvent::KeyRelease)
        lastUp_ = {key, event->key(), now};
    const KeyMotion motion = event->isAutoRepeat() || downAgain ? KeyMotion::Repeat
        : event->type() == QEvent::KeyPress                     ? KeyMotion::Down
                                                                : KeyMotion::Up;
    // Held while still down: a key that loses the focus is let go of.
    switch (keyboardOnFocusedKey(which, motion, key == heldBySpace_ && key->isDown())) {
    case KeyEffect::NotTaken:
        return false;
    case KeyEffect::Nothing:
        break;
    case KeyEffect::Hold:
        heldBySpace_ = key;
        key->setDown(true);
        break;
    case KeyEffect::Press:
        heldBySpace_ = nullptr;
        key->setDown(false);
        key->click();
        break;
    }
    return true;
}

// Touch is taken here, not left to the toolkit's one emulated mouse, so
// that every finger presses its key as the core decides.
bool Form1::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        break;
    default:
        return QWidget::event(event);
    }
    const auto *touch = static_cast<QTouchEvent *>(event);
    for (const QEventPoint &point : touch->points()) {
        if (point.state() == QEventPoint::Stationary)
            continue;
        const int finger = point.id();
        touchBesideKeys(event->type() == QEvent::TouchCancel, point);
        const std::optional<Key> under = keyAt(point.position());
        if (const std::optional<Key> held = fingers_.heldBy(finger))
            button(*held)->setDown(false);
        if (event->type() == QEvent::TouchCancel) {
            fingers_.cancel(finger);
        } else if (point.state() == QEventPoint::Pressed) {
            // The focus stays where it is: a key losing it would let go of its finger.
            fingers_.down(finger, under);
        } else if (point.state() == QEventPoint::Released) {
            if (const std::optional<Key> pressed = fingers_.up(finger, under))
                button(*pressed)->click();
        }
        // Held while the finger stays on the key it went down on.
        if (const std::optional<Key> held = fingers_.heldBy(finger); held && held == under)
            button(*held)->setDown(true);
    }
    event->accept();
    return true;
}

QPushButton *Form1::besideKey(BesideKey key) const
{
    return key == BesideKey::LessonPanel ? panelKey_ : key == BesideKey::Quit ? quitKey_ : nullptr;
}

std::optional<BesideKey> Form1::besideKeyAt(QPointF position) const
{
    const QWidget *under = childAt(position.toPoint());
    for (BesideKey k : fullScreenTabOrder)
        if (under && besideKey(k) == under)
            return k;
    return std::nullopt;
}

// The keys beside the window by the same rule as the keypad's.
void Form1::touchBesideKeys(bool cancelled, const QEventPoint &point)
{
    const int finger = point.id();
    const std::optional<BesideKey> under = besideKeyAt(point.position());
    if (const std::optional<BesideKey> held = besideFingers_.heldBy(finger))
        besideKey(*held)->setDown(false);
    if (cancelled) {
        besideFingers_.cancel(finger);
    } else if (point.state() == QEventPoint::Pressed) {
        besideFingers_.down(finger, under);
    } else if (point.state() == QEventPoint::Released) {
        if (const std::optional<BesideKey> pressed = besideFingers_.up(finger, under)) {
            besideKey(*pressed)->click();
            return;
        }
    }
    if (const std::optional<BesideKey> held = besideFingers_.heldBy(finger); held && held == under)
        besideKey(*held)->setDown(true);
}

void Form1::paintEvent(QPaintEvent *event)
{
    // Painted once mapped, and so framed by a window manager if one runs.
    if (framedFitPending_) {
        framedFitPending_ = false;
        QMetaObject::invokeMethod(this, &Form1::fitFramedWindow, Qt::QueuedConnection);
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), qColor(windowBackground));
    if (!focusMarkShown_)
        return;
    if (const std::optional<Box> part = markedBox(focusWidget())) {
        for (const Box &band : focusMark(placement_, *part).bands())
            painter.fillRect(rectOf(band), qColor(focusMarkColour));
    }
}

std::optional<Box> Form1::markedBox(const QWidget *part) const
{
    if (!part)
        return std::nullopt;
    if (part == picture_)
        return plotBox;
    if (part == quitKey_)
        return quitBox_;
    if (part && part == panelKey_)
        return panelLayout_.key;
    for (const KeySpec &k : keypad)
        if (part == keys_[static_cast<int>(k.key) - 1])
            return keyBox(k);
    return std::nullopt;
}

// The ring alone: the part inside it is not painted again for it, and with
// no mark shown nothing is.
void Form1::repaintMark(const QWidget *part)
{
    if (!focusMarkShown_)
        return;
    if (const std::optional<Box> box = markedBox(part)) {
        const FocusMark mark = focusMark(placement_, *box);
        update(QRegion(rectOf(mark.outer)).subtracted(rectOf(mark.inner)));
    }
}

void Form1::showFocusMark(bool shown)
{
    if (shown == focusMarkShown_)
        return;
    // Painted away while still shown, then painted while shown.
    repaintMark(focusWidget());
    focusMarkShown_ = shown;
    repaintMark(focusWidget());
}

// A key pressed in the window shows the mark; a press of a mouse, pen or
// finger hides it again, as a browser's focus-visible does.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        showFocusMark(event->type() == QEvent::KeyPress);
        break;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        if (auto *key = qobject_cast<QPushButton *>(watched);
            key && keyboardOnKey(key, static_cast<QKeyEvent *>(event)))
            return true;
    return QWidget::eventFilter(watched, event);
}

void Form1::onKey(int id)
{
    const std::size_t graphsBefore = lesson_.legend().size();
    lesson_.press(static_cast<Key>(id));
    lastPressed_ = button(static_cast<Key>(id));
    mirrorEntry();
    picture_->update();
    mirrorLessonPanel(graphsBefore);
}

void Form1::mirrorEntry()
{
    const Entry &entry = lesson_.entry();
    for (int i = 0; i < cellCount; ++i) {
        const CellView &cell = entry.display.cells[i];
        cellLabels_[i]->setText(QString::fromStdString(cell.caption));
        cellLabels_[i]->setVisible(cell.visible);
    }
    statusLabel_->setText(QString::fromStdString(entry.statusLine));
    describeForScreenReaders();
}

void Form1::describeForScreenReaders()
{
    const QString formula = QString::fromStdString(spokenFormula(lesson_.entry().display));
    // The setters tell screen readers of the change; set only what changed.
    const QString panel = QString::fromStdString(formulaPanelText(lesson_.entry().display));
    if (formulaPanel_->accessibleName() != panel)
        formulaPanel_->setAccessibleName(panel);
    const QString description = QString::fromStdString(planeDescription(lesson_.graphs()));
    if (picture_->accessibleDescription() != description)
        picture_->setAccessibleDescription(description);

    // Every key is described by the formula as it now reads: heard on
    // arriving at a key and again on asking where one is. The key just
    // pressed is described by what it did instead, and a screen reader reads
    // out a change of the focused key's description as it is, with no role
    // word: that is how each key's result is heard, once. The same words
    // again are a change only after none.
    const QString said = QString::fromStdString(lesson_.announcement());
    for (QPushButton *key : keys_) {
        const bool pressed = key == lastPressed_;
        const QString text = pressed ? said : formula;
        if (pressed && key->accessibleDescription() == text)
            key->setAccessibleDescription(QString());
        if (key->accessibleDescription() != text)
            key->setAccessibleDescription(text);
    }
}

} // namespace quarvelle
